#include <algorithm>

#include "calculator.h"
#include "convert.h"
#include "cost_rules.h"
#include "memory_room.h"
#include "messages.h"

namespace calc {

// The run itself, on a copy of the values that stays in registers and goes back to the shared
// ones however the run ends. Every state written is announced once, also when the run stops at
// a zero divisor; the rows written are 1 to the row of the last state recorded.
void Calculator::Run(WindowPort& window) {
  WorkingValues s = values_;
  bool written = false;
  const auto record = [&] {
    s.RecordedPrimeCost = s.PrimeCost;
    s.RecordedUses = s.TotalUses;
    s.RecordedRepairs = static_cast<std::uint32_t>(s.RepairCount);
    table_.SetResult(static_cast<std::int32_t>(s.RecordedRepairs + 1), s.RecordedUses,
                     s.RecordedPrimeCost);
    written = true;
  };
  const auto end = [&] {
    values_ = s;
    if (written) table_.MarkChanged(1, static_cast<std::int32_t>(s.RecordedRepairs + 1));
  };
  std::int64_t zeroDividend = 0;
  bool divided = true;
  try {
    // The check box cannot change during a run: the first rise reads it for all later ones.
    enum class Search { Unread, On, Off } search = Search::Unread;
    const auto stopsAtRise = [&] {
      if (!s.CostRose) return false;
      if (search == Search::Unread) {
        search = window.IsChecked(Control::UseMinimumSearch) ? Search::On : Search::Off;
      }
      return search == Search::On;
    };
    for (;;) {
      if (stopsAtRise()) break;
      NextRepair next;
      if (!FindNextRepair(s, repairs_, &next)) break;
      record();
      divided = TryApplyRepair(s, next, &zeroDividend);
      if (!divided) break;
      s.CostRose = s.PrimeCost > s.RecordedPrimeCost;
    }
    // A state that rose is neither written nor shown; otherwise the last state reached is.
    if (divided && !stopsAtRise()) record();
  } catch (...) {
    end();
    throw;
  }
  end();
  if (!divided) rules::ThrowZeroDivisor(zeroDividend);
}

void Calculator::StartCalculationClick(WindowPort& window) {
  ResultTable::Batch batch(table_);
  WorkingValues& v = values_;
  // The run allocates nothing, but the views it changes may.
  RequireToolkitHeadroom();

  // Every repair number of the schedule must have been added: row n + 1 holds n.
  missingRepairRow_.reset();
  const std::uint32_t rows = v.StartMaxDurability;
  const auto gap = table_.FirstEmptyRow(0, 1, static_cast<std::int32_t>(std::min<std::uint32_t>(rows, INT32_MAX)));
  if (gap || rows > INT32_MAX) {
    missingRepairRow_ = gap;
    window.ShowMessage(messages::kUnspecifiedRepairs);
    return;
  }

  const auto read = [&window](Control control) { return StrToInt(window.Text(control)); };
  v.StartCurrentDurability = static_cast<std::uint32_t>(read(Control::StartCurrentDurabilityEnter));
  v.StartMaxDurability = static_cast<std::uint32_t>(read(Control::StartMaxDurabilityEnter));
  v.StartCost = read(Control::StartCostEnter);
  v.StartSellingPrice = read(Control::StartSellingPriceEnter);
  v.NewMaxDurability = static_cast<std::uint32_t>(read(Control::NewMaxDurabilityEnter));

  // The start state; its resale value already follows the item's wear.
  v.MaxDurability = v.StartMaxDurability;
  ComputeSellingPrice(v);
  v.TotalCost = v.StartCost;
  v.TotalUses = static_cast<std::int32_t>(v.StartCurrentDurability);
  v.SellingUsed = window.IsChecked(Control::UseSellingLabel) ? 1u : 0u;
  v.CostRose = false;
  v.RepairCount = 0;
  ComputePrimeCost(v);

  // The run writes the rows the last run's walk is read from; from the same start it writes
  // the same states into them, from any other one that walk is finished first.
  if (walkStop_ && !SameStart(*walkStop_, v)) FinishOrForgetWalk();

  Run(window);
  window.SetText(Control::RepairingsAllShow, UIntToStr(v.RecordedRepairs));
  window.SetText(Control::DurabilitiesAllShow, IntToStr(v.RecordedUses));
  window.SetText(Control::PrimeCostShow, IntToStr(v.RecordedPrimeCost));

  // The table shows exactly this run's result: nothing of an earlier run stays below it,
  // and every row of it is visible.
  const auto firstAfter = static_cast<std::int64_t>(v.RecordedRepairs) + 2;
  if (firstAfter <= v.StartMaxDurability) {
    table_.ClearCells(1, 2, static_cast<std::int32_t>(firstAfter),
                      static_cast<std::int32_t>(v.StartMaxDurability));
  }
  table_.SetRowCount(static_cast<std::int32_t>(firstAfter));

  // Only a run that succeeds replaces the walk. It is finished when first asked for: its
  // states up to where the run stopped are in the table, and from there it goes on as
  // minimum search off would.
  walk_.reset();
  walkStop_ = v;
}

}  // namespace calc
