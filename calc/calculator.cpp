#include "calculator.h"

#include "item_controls.h"

namespace calc {

static_assert(kMaxSupportedDurability < ResultTable::kDenseRows,
              "every row of the largest table is stored densely");

void Calculator::FormCreate(WindowPort&) {
  ResultTable::Batch batch(table_);
  const char* const headers[] = {"Ремонт", "Боев", "Цена", "%Ремонта", "За ремонт"};
  for (std::int32_t col = 0; col < ResultTable::kColumns; ++col) {
    table_.SetCell(col, 0, headers[col]);
  }
}

void Calculator::UseSellingLabelClick(WindowPort& window) {
  const bool checked = window.IsChecked(Control::UseSellingLabel);
  window.SetEnabled(Control::StartSellingPriceEnter, checked);
  window.SetEnabled(Control::NewMaxDurabilityEnter, checked);
}

void Calculator::ClearResultClick(WindowPort& window) {
  ResultTable::Batch batch(table_);
  for (const Control control : kItemControls) window.SetEnabled(control, true);
  window.SetEnabled(Control::StartCalculation, false);

  // Forget the whole earlier schedule, hidden rows included, so that nothing of it can count
  // as specified for the next one; the header row stays.
  table_.ClearRowsFrom(1);
  repairs_.Clear();
  walk_.reset();
  table_.SetRowCount(2);
  table_.SetCell(0, 1, "0");

  window.SetText(Control::RepairingsAllShow, "0");
  window.SetText(Control::DurabilitiesAllShow, "0");
  window.SetText(Control::PrimeCostShow, "0");
}

}  // namespace calc
