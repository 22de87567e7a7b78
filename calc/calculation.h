#pragma once

#include <cstdint>
#include <vector>

#include "cost_rules.h"
#include "cost_walk.h"
#include "item.h"
#include "schedule.h"
#include "working_values.h"

namespace calc {

// The calculation of an item under a schedule and options, as "Считать" makes it, and its
// start state: the one place the program computes either.

// The three totals a calculation shows: repairs made, uses obtained, cost of one use.
struct Totals {
  std::uint32_t Repairs = 0;
  std::int32_t Uses = 0;
  std::int32_t PrimeCost = 0;

  bool operator==(const Totals&) const = default;
};

// The state before any repair: the item in the values' start fields, as much money spent as the
// item cost, as many uses as its current durability, and its resale value already following
// its wear (a new item's price times its maximum durability over a new item's, at least a
// quarter of the price). Throws ZeroDivideError, or InvalidOpError for a zero dividend, where
// a divisor is zero: a current durability of 0, a new item's maximum durability of 0.
WorkingValues StartState(const Item& item, const Options& options);
// The same into the start fields and the calculation's fields of `v`, its others kept; false
// at a zero divisor, with `v` set up to that division and its dividend in *zeroDividend.
bool TryStartState(const Item& item, const Options& options, WorkingValues& v,
                   std::int64_t* zeroDividend);

namespace detail {

// The walk below for one way of computing the resale value: divided anew at each repair
// (kDivided, for a new item's maximum durability of zero, where the first repair meets that
// divisor), or stepped from the one before (rules::SteppedQuotient, the same value to the
// bit), for a price of 0 or more with no truncation fix (kPriceNonNegative).
template <bool kDivided, bool kPriceNonNegative, typename Keep>
bool WalkCalculation(WorkingValues& walked, const Schedule& schedule, bool minimumSearch,
                     Keep&& keep, std::int64_t* zeroDividend) {
  // On a copy whose address goes nowhere but into `keep`, so that its values stay in
  // registers; back into `walked` however the walk ends.
  WorkingValues s = walked;
  const auto record = [&] {
    s.RecordedPrimeCost = s.PrimeCost;
    s.RecordedUses = s.TotalUses;
    s.RecordedRepairs = static_cast<std::uint32_t>(s.RepairCount);
    keep(static_cast<const WorkingValues&>(s));
  };
  const auto length = static_cast<std::uint32_t>(schedule.Length());
  Schedule::Cursor entries(schedule, static_cast<std::uint32_t>(s.RepairCount) + 1);
  rules::SteppedQuotient share = kDivided ? rules::SteppedQuotient(0, 0, 1)
                                          : ResaleShare(static_cast<const WorkingValues&>(s));
  bool divided = true;
  for (;;) {
    // A state that rose is neither kept nor shown.
    if (s.CostRose && minimumSearch) {
      walked = s;
      return true;
    }
    NextRepair next;
    if (!FindNextRepair(s, length, entries, &next)) break;
    record();
    divided = kDivided ? TryApplyRepair(s, next, zeroDividend)
                       : TryApplyRepair<kPriceNonNegative>(s, next, share, zeroDividend);
    if (!divided) break;
    s.CostRose = s.PrimeCost > s.RecordedPrimeCost;
  }
  // The last state reached.
  if (divided) record();
  walked = s;
  return divided;
}

}  // namespace detail

// The walk of a calculation from the state `s` (a start state) along the schedule: each
// repair is made with its own entry, every state the calculation keeps is handed to
// keep(s) once its recorded values are set, and with minimum search the walk stops before the
// first repair that raises the cost of one use (an equal cost is no rise); without it, where
// a repair would restore nothing. `s` is left as the walk left it: its recorded values are
// the result's. False where a divisor was zero, with its dividend in *zeroDividend and the
// states before it kept. The resale value is stepped from one repair to the next, as the
// whole walk steps it (cost_walk.cpp), instead of divided at each.
template <typename Keep>
bool WalkCalculation(WorkingValues& s, const Schedule& schedule, bool minimumSearch, Keep&& keep,
                     std::int64_t* zeroDividend) {
  if (s.NewMaxDurability == 0) {
    return detail::WalkCalculation<true, false>(s, schedule, minimumSearch, keep, zeroDividend);
  }
  return s.StartSellingPrice >= 0
             ? detail::WalkCalculation<false, true>(s, schedule, minimumSearch, keep, zeroDividend)
             : detail::WalkCalculation<false, false>(s, schedule, minimumSearch, keep,
                                                     zeroDividend);
}

// The totals of a kept state.
inline Totals TotalsOf(const WorkingValues& v) {
  return {v.RecordedRepairs, v.RecordedUses, v.RecordedPrimeCost};
}

// A whole calculation: the states it keeps (after 0 repairs, 1, ... up to its result), the
// state where it stopped, and the totals it shows. Throws where a divisor is zero, as
// StartState and the walk do.
struct Calculation {
  std::vector<WalkState> Walk;
  WorkingValues Stop;
  calc::Totals Totals;
};
Calculation Calculate(const Item& item, const Schedule& schedule, const Options& options);

// Only the totals of the same calculation, without keeping its states.
Totals CalculateTotals(const Item& item, const Schedule& schedule, const Options& options);

}  // namespace calc
