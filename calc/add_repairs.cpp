#include "calculator.h"
#include "convert.h"
#include "item_controls.h"
#include "item_fields.h"
#include "memory_room.h"
#include "messages.h"

namespace calc {

void Calculator::AddRepairsClick(WindowPort& window) {
  ResultTable::Batch batch(table_);
  WorkingValues& v = values_;

  // 1. Read the eight fields, storing each at once: a failing field leaves the values read
  // before it changed and those after it as they were.
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  const bool read = ReadUnderGuard([&] {
    ReadItemFields(window, v, /*withFee=*/true);
    from = TextBits(window.Text(Control::RepairsFromEnter));
    to = TextBits(window.Text(Control::RepairsToEnter));
  });
  if (!read) {
    window.ShowMessage(messages::kBadNumbers);
    return;
  }

  // 2. The checks, all on unsigned values: a negative text counts as 2^32 plus its value.
  if (CurrentAboveMax(v)) {
    window.ShowMessage(messages::kStartAboveMax);
    return;
  }
  if (BadRange(from, to, v.StartMaxDurability)) {
    window.ShowMessage(messages::kBadRange);
    return;
  }
  if (MaxAboveNew(v)) {
    window.ShowMessage(messages::kStartAboveMax);
    return;
  }

  // The room the add needs, taken before anything changes: when memory is short it fails with
  // the window, the schedule and the table as they were.
  TakeRoomForAdd(window);

  // 3. The last repair number of a schedule is never added: a repair at maximum durability 1
  // would restore nothing.
  if (to > v.StartMaxDurability - 1) {
    to = v.StartMaxDurability - 1;
    window.SetText(Control::RepairsToEnter, UIntToStr(to));
  }

  // The walk of the last calculation is read from the schedule and the table as they are.
  FinishOrForgetWalk();

  // 4-6. Lock the item; the first add of a schedule sizes the schedule and the table.
  LockItemAndStartSchedule(window);

  // 7. One entry and one row per repair number of the range. The selected percent cannot
  // change during a click, so it is read once: "10%" ... "90%" are the items 0 ... 8.
  const auto percent =
      static_cast<std::uint32_t>(window.SelectedIndex(Control::RepairPercentEnter) + 1) * 10u;
  WriteRepairs(from, to, percent, v.SmithFee);
}

void Calculator::LockItemAndStartSchedule(WindowPort& window) {
  const WorkingValues& v = values_;
  for (const Control control : kItemControls) window.SetEnabled(control, false);
  if (!window.IsEnabled(Control::StartCalculation)) {
    repairs_.Resize(static_cast<std::int32_t>(v.StartMaxDurability));
    const auto rows = static_cast<std::int32_t>(v.StartMaxDurability + 1);
    table_.Presize(rows);
    table_.SetRowCount(rows);
    table_.SetCell(0, 1, "0");
  }
  window.SetEnabled(Control::StartCalculation, true);
}

void Calculator::WriteRepairs(std::uint32_t from, std::uint32_t to, std::uint32_t percent,
                              std::uint32_t fee) {
  // Each row written in one store, and the range marked changed once.
  const RepairStep step{percent, fee};
  for (std::uint64_t n = from; n <= to; ++n) repairs_[static_cast<std::size_t>(n - 1)] = step;
  table_.SetRepairRows(from, to, step.Percent, step.Fee);
}

// The first add of a schedule takes the schedule's and the table's whole room and the toolkit's
// headroom beside them; a later one, the headroom. A first add finds the schedule empty and
// leaves it so when this fails. An item above the supported maximum is left to the range check.
void Calculator::TakeRoomForAdd(const WindowPort& window) {
  const std::uint32_t maxDurability = values_.StartMaxDurability;
  if (window.IsEnabled(Control::StartCalculation) || maxDurability > kMaxSupportedDurability) {
    RequireToolkitHeadroom();
    return;
  }
  const auto length = static_cast<std::int32_t>(maxDurability);
  try {
    repairs_.Reserve(length);
    table_.Presize(length + 1);
    RequireToolkitHeadroom(length);
  } catch (...) {
    repairs_.Clear();
    table_.ReleaseSpare();
    throw OutOfMemoryError();
  }
}

}  // namespace calc
