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
// The 32-bit limit: the table's totals are 32-bit and wrap. A state counts when its money spent
// and its uses, summed exactly, stay within 2^31 - 1; there the table shows it as the search
// computes it. The answer is the lowest over every state that counts, of every schedule, when
// the search can prove it (see smith_search.cpp). Where it cannot, the answer is the lowest
// over the states after 0 to R repairs, R the last repair before the first at which the dearest
// fee or the most uses of the smiths a state that counts can use could pass 2^31 - 1, and the
// schedule says so (Bounded). A smith that no state that counts can use, such as one whose fee
// alone passes the limit, changes neither.

struct SmithSchedule {
  calc::Item Item;         // the item searched; the hand-over checks the window still holds it
  bool WithResale = false;  // and whether its resale counted
  WalkMark Lowest;         // the lowest cost of one use, after the fewest repairs reaching it
  std::int32_t Uses = 0;   // the uses at that state
  std::uint32_t RepairNumbers = 0;     // M: the item's repair numbers, maximum durability - 1
  std::uint32_t SearchedRepairs = 0;   // R: states after 0 to R repairs were searched
  // The answer is proved only over the states after 0 to R repairs: some schedule reaches
  // states after R, and one of them may cost less within 32 bits. The window then says
  // "searched R of M repairs". Unbounded, the answer is the lowest over every state that
  // counts, and R is the last repair some smith can make (M, or less where no smith restores
  // anything at repair R + 1). The schedule applied and calculated with minimum search off
  // (or its chart) shows Lowest at Lowest.Repairs and nothing lower among its states that
  // count (bounded: up to R); after them its totals may wrap and show less.
  bool Bounded = false;
  // The state before any repair does not count (its cost of one use passes 32 bits, as with a
  // cost near 2^31 and one use left) and no later state of any schedule counts either: Lowest
  // is that state as the table shows it, wrapped, and no answer.
  bool StartWraps = false;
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
// among smiths of one percent, to the cheaper one. Up to the answer's repairs only smiths that
// a state that counts can use take part, and when the higher percents of equal choices would
// pass the limit the lower ones are taken. Where no smith restores anything (the last few
// repairs at low percents) the cheapest fee is taken. Ranges can be as many as repairs (a
// million when smiths alternate); a window shows them through a model, not a widget each.
//
// A few passes over the repairs within the limit (about 20,000 at the supported maximum) and
// one over the list's segments for the rest: a few milliseconds at the supported maximum for
// 1 to 10,000 smiths, with or without ranges.
SmithSchedule FindCheapestSchedule(const SmithProblem& problem);

}  // namespace calc
