/*
 * Handles start-up, the resale check box and clearing, and turns a finished calculation into a
 * cost walk on first request. Until then walkStop_ holds where the run stopped and the table holds
 * the states before it. FinishWalk combines the two into walk_, so a change to the rows or the
 * schedule must be preceded by FinishOrForgetWalk, or drop both members as clearing does.
 */
#include "calculator.h"

#include "errors.h"
#include "item_controls.h"

namespace calc {

// Strict, because the header row makes the largest table one row longer than its durability.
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
  // The disabled button also marks the schedule as empty: the next add sees it and sizes the
  // schedule and table afresh.
  window.SetEnabled(Control::StartCalculation, false);

  // Forget the whole earlier schedule, hidden rows included, so that nothing of it can count
  // as specified for the next one; the header row stays.
  table_.ClearRowsFrom(1);
  repairs_.Clear();
  walk_.reset();
  // A pending stop left here would make the next Walk() read rows that are already cleared.
  walkStop_.reset();
  table_.SetRowCount(2);
  table_.SetCell(0, 1, "0");

  window.SetText(Control::RepairingsAllShow, "0");
  window.SetText(Control::DurabilitiesAllShow, "0");
  window.SetText(Control::PrimeCostShow, "0");
}

std::shared_ptr<const CostWalk> Calculator::Walk() const {
  FinishWalk();
  return walk_;
}

void Calculator::FinishWalk() const {
  if (!walkStop_) return;
  WalkRecorder walk(repairs_);
  if (!walk.HasRoom()) throw OutOfMemoryError();
  const WorkingValues stop = *walkStop_;
  // The states the run left, before its RepairCount repairs, are in rows 1 to RepairCount.
  const auto left = static_cast<std::int32_t>(stop.RepairCount);
  // With RepairCount 3, rows 1 to 3 give the states before repairs 1 to 3; the final state comes
  // from stop.
  for (std::int32_t row = 1; row <= left; ++row) {
    walk.Leave(WalkState{static_cast<std::int32_t>(table_.Stored(1, row).second),
                         static_cast<std::int32_t>(table_.Stored(2, row).second)});
  }
  std::shared_ptr<const CostWalk> finished = walk.Finish(stop, repairs_, stop.RecordedRepairs);
  if (!finished) throw OutOfMemoryError();
  walk_ = std::move(finished);
  // Reached only on success, so a throw above leaves the stop in place for another try.
  walkStop_.reset();
}

void Calculator::FinishOrForgetWalk() const {
  try {
    FinishWalk();
  } catch (const OutOfMemoryError&) {
    // Rather no chart than one of another schedule.
    walkStop_.reset();
    walk_.reset();
  }
}

// The fee is not compared, since each schedule entry carries its own.
bool Calculator::SameStart(const WorkingValues& a, const WorkingValues& b) {
  return a.StartCurrentDurability == b.StartCurrentDurability &&
         a.StartMaxDurability == b.StartMaxDurability && a.StartCost == b.StartCost &&
         a.StartSellingPrice == b.StartSellingPrice && a.NewMaxDurability == b.NewMaxDurability &&
         a.SellingUsed == b.SellingUsed;
}

}  // namespace calc
