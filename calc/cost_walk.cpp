#include "cost_walk.h"

#include <array>
#include <cassert>
#include <new>
#include <utility>

#include "cost_rules.h"
#include "errors.h"
#include "memory_room.h"
#include "wrap_point.h"

namespace calc {

CostWalk::CostWalk(std::vector<WalkState> states, std::uint32_t resultRepairs, WalkMark lowest,
                   std::optional<std::uint32_t> firstWrapped)
    : CostWalk(WalkStates(states.begin(), states.end()), resultRepairs, lowest, firstWrapped) {}

CostWalk::CostWalk(WalkStates states, std::uint32_t resultRepairs, WalkMark lowest,
                   std::optional<std::uint32_t> firstWrapped)
    : states_(std::move(states)), lowest_(lowest) {
  assert(resultRepairs < states_.size());
  result_ = {resultRepairs, states_[resultRepairs].PrimeCost};
  // A walk cut short at a zero divisor ends before any later wrap.
  if (firstWrapped && *firstWrapped < states_.size()) firstWrapped_ = firstWrapped;
}

CostWalk::CostWalk(std::vector<WalkState> states, std::uint32_t resultRepairs)
    : states_(states.begin(), states.end()) {
  assert(resultRepairs < states_.size());
  result_ = {resultRepairs, states_[resultRepairs].PrimeCost};
  // In locals: a member written in the loop would be read back from memory at every state.
  std::size_t lowestAt = 0;
  std::int32_t lowestCost = states_[0].PrimeCost;
  for (std::size_t k = 1; k < states_.size(); ++k) {
    if (states_[k].PrimeCost < lowestCost) {
      lowestAt = k;
      lowestCost = states_[k].PrimeCost;
    }
  }
  lowest_ = {static_cast<std::uint32_t>(lowestAt), lowestCost};
}

WalkRecorder::WalkRecorder(const Schedule& repairs) noexcept {
  // Every repair takes one schedule entry, so a walk has at most one state more than entries.
  try {
    states_.reserve(static_cast<std::size_t>(repairs.Length()) + 1);
    room_ = HasToolkitHeadroom();
  } catch (const std::bad_alloc&) {
  }
  if (!room_) WalkStates().swap(states_);
}

namespace {

// Appends `state` and every later state of the walk to `states`, and gives the lowest of
// all, `lowest` being that of the states already there.
template <bool kPriceNonNegative>
WalkMark WalkOn(WorkingValues state, const Schedule& repairs, WalkStates& states,
                WalkMark lowest) noexcept {
  // The states go into a small buffer first and into the walk a buffer at a time: a store
  // into the vector per state would keep its end in memory and chain every step to the last.
  rules::SteppedQuotient share = ResaleShare(state);
  const auto length = static_cast<std::uint32_t>(repairs.Length());
  Schedule::Cursor entries(repairs, static_cast<std::uint32_t>(state.RepairCount) + 1);
  std::array<WalkState, 512> buffer;
  NextRepair next;
  std::int64_t zeroDividend = 0;
  std::size_t base = states.size();  // the repairs before the buffer's first state
  // With no state left yet, the current one is the lowest so far. In locals, for the same
  // reason as the buffer.
  if (base == 0) lowest = {0, state.PrimeCost};
  for (bool going = true; going; base += buffer.size()) {
    // A buffer's worth of states with no call in between, so that the loop keeps the
    // values in registers and reads the schedule's bounds once.
    std::size_t buffered = 0;
    while (buffered < buffer.size()) {
      if (state.PrimeCost < lowest.PrimeCost) {
        lowest = {static_cast<std::uint32_t>(base + buffered), state.PrimeCost};
      }
      buffer[buffered++] = {state.TotalUses, state.PrimeCost};
      if (!FindNextRepair(state, length, entries, &next) ||
          !TryApplyRepair<kPriceNonNegative>(state, next, share, &zeroDividend)) {
        going = false;
        break;
      }
    }
    states.insert(states.end(), buffer.begin(),
                  buffer.begin() + static_cast<std::ptrdiff_t>(buffered));
  }
  return lowest;
}

}  // namespace

std::shared_ptr<const CostWalk> WalkRecorder::Finish(const WorkingValues& v,
                                                     const Schedule& repairs,
                                                     std::uint32_t resultRepairs) noexcept {
  if (!room_) return nullptr;
  WorkingValues state = v;
  if (state.NewMaxDurability == 0) {
    // The resale value of any repair divides by zero: the walk ends here.
    Note({state.TotalUses, state.PrimeCost}, states_.size());
    states_.push_back({state.TotalUses, state.PrimeCost});
  } else {
    // A price of 0 or more has a share of 0 or more, whose floor needs no truncation fix: a
    // loop of its own for it takes a few instructions less a state.
    lowest_ = state.StartSellingPrice >= 0 ? WalkOn<true>(state, repairs, states_, lowest_)
                                           : WalkOn<false>(state, repairs, states_, lowest_);
  }
  room_ = false;
  try {
    // A walk that ended early (a small percent) gives back the room it did not use.
    if (states_.size() < states_.capacity() / 2) states_.shrink_to_fit();
    return std::make_shared<const CostWalk>(std::move(states_), resultRepairs, lowest_,
                                            FirstWrappedState(v, repairs));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace calc
