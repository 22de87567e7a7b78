#include "calculator.h"
#include "convert.h"
#include "cost_rules.h"
#include "messages.h"

namespace calc {

void Calculator::RecordCurrentState() {
  WorkingValues& v = values_;
  v.RecordedPrimeCost = v.PrimeCost;
  v.RecordedUses = v.TotalUses;
  v.RecordedRepairs = static_cast<std::uint32_t>(v.RepairCount);
  const auto row = static_cast<std::int32_t>(v.RecordedRepairs + 1);
  table_.SetSigned(1, row, v.RecordedUses);
  table_.SetSigned(2, row, v.RecordedPrimeCost);
}

void Calculator::StartCalculationClick(WindowPort& window) {
  ResultTable::Batch batch(table_);
  WorkingValues& v = values_;

  // Every repair number of the schedule must have been added: row n + 1 holds n.
  missingRepairRow_.reset();
  for (std::uint64_t row = 1; row <= v.StartMaxDurability; ++row) {
    if (row > INT32_MAX || table_.IsCellEmpty(0, static_cast<std::int32_t>(row))) {
      if (row <= INT32_MAX) missingRepairRow_ = static_cast<std::int32_t>(row);
      window.ShowMessage(messages::kUnspecifiedRepairs);
      return;
    }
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

  const auto stopsAtRise = [&] {
    return v.CostRose && window.IsChecked(Control::UseMinimumSearch);
  };
  WalkRecorder walk(repairs_);
  for (;;) {
    if (stopsAtRise()) break;
    NextRepair next;
    if (!FindNextRepair(v, repairs_, &next)) break;
    RecordCurrentState();
    walk.Leave(v);
    ApplyRepair(v, next);
    v.CostRose = v.PrimeCost > v.RecordedPrimeCost;
  }
  // A state that rose is neither written nor shown; otherwise the last state reached is.
  if (!stopsAtRise()) RecordCurrentState();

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

  // Only a run that succeeds replaces the walk; from the state where the run stopped it goes
  // on as minimum search off would. One that cannot be stored is forgotten rather than
  // shown for an earlier run.
  walk_ = walk.Finish(v, repairs_, v.RecordedRepairs);
}

}  // namespace calc
