/*
 * Builds an item's state before any repair, walks it along a schedule, and turns a zero divisor
 * reported as false into an exception; the full calculation and the totals-only one share this
 * path, differing in what they do with each kept state.
 */
#include "calculation.h"

namespace calc {

bool TryStartState(const Item& item, const Options& options, WorkingValues& v,
                   std::int64_t* zeroDividend) {
  v.StartCurrentDurability = item.CurrentDurability;
  v.StartMaxDurability = item.MaxDurability;
  v.StartCost = item.Cost;
  v.StartSellingPrice = item.SellingPrice;
  v.NewMaxDurability = item.NewMaxDurability;
  v.MaxDurability = v.StartMaxDurability;
  // Reads the MaxDurability set just above; a NewMaxDurability of 0 returns here, before the
  // money, uses and flags below are written.
  if (!TryComputeSellingPrice(v, zeroDividend)) return false;
  v.TotalCost = v.StartCost;
  v.TotalUses = static_cast<std::int32_t>(v.StartCurrentDurability);
  v.SellingUsed = options.WithResale ? 1u : 0u;
  v.CostRose = false;
  v.RepairCount = 0;
  return TryComputePrimeCost(v, zeroDividend);
}

WorkingValues StartState(const Item& item, const Options& options) {
  WorkingValues v;
  std::int64_t zeroDividend = 0;
  if (!TryStartState(item, options, v, &zeroDividend)) rules::ThrowZeroDivisor(zeroDividend);
  return v;
}

namespace {

template <typename Keep>
WorkingValues Walked(const Item& item, const Schedule& schedule, const Options& options,
                     Keep&& keep) {
  WorkingValues s = StartState(item, options);
  std::int64_t zeroDividend = 0;
  if (!WalkCalculation(s, schedule, options.MinimumSearch, keep, &zeroDividend)) {
    rules::ThrowZeroDivisor(zeroDividend);
  }
  return s;
}

}  // namespace

Calculation Calculate(const Item& item, const Schedule& schedule, const Options& options) {
  Calculation calculation;
  calculation.Stop = Walked(item, schedule, options, [&](const WorkingValues& v) {
    calculation.Walk.push_back({v.RecordedUses, v.RecordedPrimeCost});
  });
  // Totals come from the recorded fields, which can lag the stop state: with minimum search and
  // costs of 120, 110, 115, Stop.PrimeCost is 115 while the totals show 110 after one repair.
  calculation.Totals = TotalsOf(calculation.Stop);
  return calculation;
}

Totals CalculateTotals(const Item& item, const Schedule& schedule, const Options& options) {
  return TotalsOf(Walked(item, schedule, options, [](const WorkingValues&) {}));
}

}  // namespace calc
