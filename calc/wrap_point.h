#pragma once

#include <cstdint>
#include <optional>

#include "schedule.h"
#include "working_values.h"

namespace calc {

// Where a walk's figures stop being true. The calculation's sums are 32-bit and wrap by rule
// (money spent past 2^31, uses past 2^31, a resale value or a cost of one use that 32 bits
// cannot hold, a repair percent times the maximum durability past 2^32): the first state whose
// shown figures differ from exact arithmetic is the state after this many repairs. Every state
// after it rests on it.
//
// `item` holds the item as a calculation read it: the Start... values and SellingUsed (the
// rest is ignored). The walk is the one minimum search off makes from that item's start
// state along `repairs`, by the rules of cost_rules.h. None when no figure of the walk wraps,
// or when the start state itself cannot be computed (a zero divisor: no walk at all).
std::optional<std::uint32_t> FirstWrappedState(const WorkingValues& item,
                                               const Schedule& repairs) noexcept;

}  // namespace calc
