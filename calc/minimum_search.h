#pragma once

#include <optional>

#include "cost_walk.h"
#include "smith_search.h"

namespace calc {

// What "Считать" shows with minimum search on once a found schedule has been handed to the
// main window: the state before the first repair that raises the cost of one use, or the
// last state of the walk when none does. The smiths' window compares it with the answer,
// which minimum search off reaches. It is the calculation itself (CalculateTotals), wrapping
// included, so the two agree to the bit; nothing when the calculation would end in an error
// (a zero divisor, or no memory for the schedule).
std::optional<WalkMark> MinimumSearchResult(const SmithSchedule& schedule);

}  // namespace calc
