#include <new>

#include "calculator.h"
#include "convert.h"
#include "errors.h"
#include "item_controls.h"
#include "memory_room.h"
#include "messages.h"

namespace calc {

void Calculator::AddRepairsClick(WindowPort& window) {
  ResultTable::Batch batch(table_);
  WorkingValues& v = values_;
  const auto read = [&window](Control control) {
    return static_cast<std::uint32_t>(StrToInt(window.Text(control)));
  };

  // 1. Read the eight fields, storing each at once: a failing field leaves the values read
  // before it changed and those after it as they were.
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  try {
    v.StartCurrentDurability = read(Control::StartCurrentDurabilityEnter);
    v.StartMaxDurability = read(Control::StartMaxDurabilityEnter);
    v.StartCost = static_cast<std::int32_t>(read(Control::StartCostEnter));
    v.StartSellingPrice = static_cast<std::int32_t>(read(Control::StartSellingPriceEnter));
    v.SmithFee = read(Control::SmithFeeEnter);
    v.NewMaxDurability = read(Control::NewMaxDurabilityEnter);
    from = read(Control::RepairsFromEnter);
    to = read(Control::RepairsToEnter);
  } catch (const Error&) {
    window.ShowMessage(messages::kBadNumbers);
    return;
  } catch (const std::bad_alloc&) {
    window.ShowMessage(messages::kBadNumbers);
    return;
  }

  // 2. The checks, all on unsigned values: a negative text counts as 2^32 plus its value.
  if (v.StartMaxDurability < v.StartCurrentDurability) {
    window.ShowMessage(messages::kStartAboveMax);
    return;
  }
  if (to < from || from == 0 || to == 0 || to > v.StartMaxDurability) {
    window.ShowMessage(messages::kBadRange);
    return;
  }
  if (v.StartMaxDurability > v.NewMaxDurability) {
    window.ShowMessage(messages::kStartAboveMax);
    return;
  }

  // The room the add needs, taken before anything changes: when memory is short it fails with
  // the window, the schedule and the table as they were.
  const bool first = !window.IsEnabled(Control::StartCalculation);
  if (first && v.StartMaxDurability <= kMaxSupportedDurability) {
    ReserveFirstAdd(static_cast<std::int32_t>(v.StartMaxDurability));
  } else {
    RequireToolkitHeadroom();
  }

  // 3. The last repair number of a schedule is never added: a repair at maximum durability 1
  // would restore nothing.
  if (to > v.StartMaxDurability - 1) {
    to = v.StartMaxDurability - 1;
    window.SetText(Control::RepairsToEnter, UIntToStr(to));
  }

  // The walk of the last calculation is read from the schedule and the table as they are.
  FinishOrForgetWalk();

  // 4-6. Lock the item; the first add of a schedule sizes the schedule and the table.
  for (const Control control : kItemControls) window.SetEnabled(control, false);
  if (first) {
    repairs_.Resize(static_cast<std::int32_t>(v.StartMaxDurability));
    const auto rows = static_cast<std::int32_t>(v.StartMaxDurability + 1);
    table_.Presize(rows);
    table_.SetRowCount(rows);
    table_.SetCell(0, 1, "0");
  }
  window.SetEnabled(Control::StartCalculation, true);

  // 7. One entry and one row per repair number of the range, each written in one store, and
  // the range marked changed once. The selected percent cannot change during a click, so it is
  // read once: "10%" ... "90%" are the items 0 ... 8.
  const auto percent =
      static_cast<std::uint32_t>(window.SelectedIndex(Control::RepairPercentEnter) + 1) * 10u;
  const RepairStep step{percent, v.SmithFee};
  for (std::uint32_t n = from; n <= to; ++n) repairs_[n - 1] = step;
  table_.SetRepairRows(from, to, step.Percent, step.Fee);
}

// The schedule and the table of an item of this maximum durability, and the toolkit's headroom
// beside them; a first add finds the schedule empty and leaves it so when this fails.
void Calculator::ReserveFirstAdd(std::int32_t maxDurability) {
  try {
    repairs_.Reserve(maxDurability);
    table_.Presize(maxDurability + 1);
    RequireToolkitHeadroom(maxDurability);
  } catch (...) {
    repairs_.Clear();
    table_.ReleaseSpare();
    throw OutOfMemoryError();
  }
}

}  // namespace calc
