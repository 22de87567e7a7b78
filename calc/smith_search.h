#pragma once

#include <cstdint>
#include <vector>

#include "cost_walk.h"
#include "schedule.h"
#include "smith_list.h"

namespace calc {

// The cheapest schedule of a list of smiths, found exactly.
//
// The walk is the one the calculation makes with minimum search off: repair n restores
// trunc(percent x (maximum durability - n + 1) / 100) uses, a repair that restores nothing ends
// the walk, and the resale value depends only on the number of repairs. The answer is the lowest
// cost of one use, as the table shows it, that any schedule of these smiths reaches at any state
// of its walk (0 repairs, "sell it now", included), after the fewest repairs that reach it.
//
// The 32-bit bound: the search stops before the first repair n at which the most that any
// choice could have spent (the cost plus, for each repair up to n, the dearest fee of a smith
// that can make it) or obtained (the current durability plus, for each repair up to n, the
// most a smith restores there) would pass 2^31 - 1. A smith "can make" a repair when it is
// available for it and restores at least one use there: a repair that restores nothing is
// never made. Up to that bound every total fits, so the answer is what the table will show
// after the schedule is applied and calculated.

struct SmithSchedule {
  calc::Item Item;         // the item searched; the hand-over checks the window still holds it
  bool WithResale = false;  // and whether its resale counted
  WalkMark Lowest;         // the lowest cost of one use, after the fewest repairs reaching it
  std::int32_t Uses = 0;   // the uses at that state
  std::uint32_t RepairNumbers = 0;     // M: the item's repair numbers, maximum durability - 1
  std::uint32_t SearchedRepairs = 0;   // R: states after 0 to R repairs were searched
  // The 32-bit bound stopped the search: some schedule reaches states after R that were not
  // searched. The window then says "searched R of M repairs". R can also fall short of M
  // because no smith restores anything at repair R + 1; that is no stop by the bound.
  // Unbounded, the schedule applied and calculated with minimum search off (or its chart)
  // shows Lowest as its lowest cost; bounded, its totals may wrap after R and show less.
  bool Bounded = false;
  // One smith for every repair number 1 to M, in order; neighbours with the same fee and
  // percent merged. Up to Lowest.Repairs it reaches the answer; the rest is deterministic.
  std::vector<RepairRange> Ranges;
};

// The exact search, for a problem that ReadSmithList accepted. Throws what the calculation
// throws for the start state, as calc::Error for the window's guard: ZeroDivideError ("Floating
// point division by zero") for a current durability of 0, InvalidOpError ("Invalid floating
// point operation") when the start state's money less resale is 0 as well.
//
// The schedule is deterministic: each repair takes the smith that adds least to D - lambda U
// at the threshold of the answer (see smith_search.cpp), ties going to the higher percent and,
// among smiths of one percent, to the cheaper one. Where no smith restores anything (the last
// few repairs at low percents) the cheapest fee is taken. Ranges can be as many as repairs
// (a million when smiths alternate); a window shows them through a model, not a widget each.
//
// A few passes over the searched repairs and one over all of them: under 20 ms at the
// supported maximum with nine smiths.
SmithSchedule FindCheapestSchedule(const SmithProblem& problem);

}  // namespace calc
