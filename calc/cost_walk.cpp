#include "cost_walk.h"

#include <cassert>
#include <new>
#include <utility>

#include "cost_rules.h"
#include "errors.h"
#include "memory_room.h"

namespace calc {

CostWalk::CostWalk(std::vector<WalkState> states, std::uint32_t resultRepairs)
    : states_(std::move(states)) {
  assert(resultRepairs < states_.size());
  result_ = {resultRepairs, states_[resultRepairs].PrimeCost};
  lowest_ = {0, states_[0].PrimeCost};
  for (std::size_t k = 1; k < states_.size(); ++k) {
    if (states_[k].PrimeCost < lowest_.PrimeCost) {
      lowest_ = {static_cast<std::uint32_t>(k), states_[k].PrimeCost};
    }
  }
}

WalkRecorder::WalkRecorder(const Schedule& repairs) noexcept {
  // Every repair takes one schedule entry, so a walk has at most one state more than entries.
  try {
    states_.reserve(static_cast<std::size_t>(repairs.Length()) + 1);
    room_ = HasToolkitHeadroom();
  } catch (const std::bad_alloc&) {
  }
  if (!room_) std::vector<WalkState>().swap(states_);
}

std::shared_ptr<const CostWalk> WalkRecorder::Finish(const WorkingValues& v,
                                                     const Schedule& repairs,
                                                     std::uint32_t resultRepairs) noexcept {
  if (!room_) return nullptr;
  WorkingValues state = v;
  for (;;) {
    states_.push_back({state.TotalUses, state.PrimeCost});
    NextRepair next;
    std::int64_t zeroDividend = 0;
    if (!FindNextRepair(state, repairs, &next) || !TryApplyRepair(state, next, &zeroDividend)) {
      break;
    }
  }
  room_ = false;
  try {
    // A walk that ended early (a small percent) gives back the room it did not use.
    if (states_.size() < states_.capacity() / 2) states_.shrink_to_fit();
    return std::make_shared<const CostWalk>(std::move(states_), resultRepairs);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace calc
