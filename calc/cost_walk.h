#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "memory_room.h"
#include "schedule.h"
#include "working_values.h"

namespace calc {

// One state of the walk: the uses obtained so far and the cost of one use, as the table
// shows them. Its index in the walk is the number of repairs made.
struct WalkState {
  std::int32_t Uses = 0;
  std::int32_t PrimeCost = 0;

  bool operator==(const WalkState&) const = default;
};

// A state picked out of the walk: after how many repairs, at what cost of one use.
struct WalkMark {
  std::uint32_t Repairs = 0;
  std::int32_t PrimeCost = 0;

  bool operator==(const WalkMark&) const = default;
};

// The states of a walk as the program keeps them: a million of them in pages of 2 MB, which
// the walk computed anew first writes in a fraction of the time of pages of 4 KB.
using WalkStates = std::vector<WalkState, LargePageAllocator<WalkState>>;

// The whole walk along a schedule, as minimum search off makes it, with the run's own result
// and the cheapest state marked in it.
class CostWalk {
 public:
  // A walk of these states, at least one; the result is the state after resultRepairs,
  // which must be one of them.
  CostWalk(std::vector<WalkState> states, std::uint32_t resultRepairs);
  // The same walk with its lowest state found already, as the recorder finds it while the
  // states come, instead of in a pass of its own over them.
  CostWalk(WalkStates states, std::uint32_t resultRepairs, WalkMark lowest,
           std::optional<std::uint32_t> firstWrapped = std::nullopt);
  // The same over states made elsewhere, copied into the walk's own room. firstWrapped is
  // the first state whose figures the 32-bit sums wrapped (FirstWrappedState).
  CostWalk(std::vector<WalkState> states, std::uint32_t resultRepairs, WalkMark lowest,
           std::optional<std::uint32_t> firstWrapped);

  std::span<const WalkState> States() const { return states_; }
  // The run's result, as its totals show it.
  WalkMark Result() const { return result_; }
  // The lowest cost of one use over the whole walk, after the fewest repairs that reach it.
  WalkMark Lowest() const { return lowest_; }
  // The first state whose figures rest on sums that wrapped, by its repairs; none when every
  // state's figures are exact.
  std::optional<std::uint32_t> FirstWrapped() const { return firstWrapped_; }
  // Bytes held for the states, spare capacity included.
  std::size_t MemoryUsed() const { return states_.capacity() * sizeof(WalkState); }

 private:
  WalkStates states_;
  WalkMark result_;
  WalkMark lowest_;
  std::optional<std::uint32_t> firstWrapped_;
};

// Records the walk while a calculation makes it, then goes on alone past the calculation's
// stop: the states the calculation computed are not computed twice. Nothing here throws;
// when memory is short the walk is simply not recorded.
class WalkRecorder {
 public:
  // Room for every state a walk along this schedule can reach, taken at once.
  // Without the toolkit's headroom beside it, none is taken.
  explicit WalkRecorder(const Schedule& repairs) noexcept;
  // Whether the states will be recorded.
  bool HasRoom() const noexcept { return room_; }

  // The state a repair is about to be made from; states come in order from 0 repairs.
  void Leave(const WorkingValues& v) noexcept { Leave(WalkState{v.TotalUses, v.PrimeCost}); }
  void Leave(WalkState state) noexcept {
    if (!room_) return;
    Note(state, states_.size());
    states_.push_back(state);
  }
  // Records `v`, the first state not left, and every later one up to the end of the walk or
  // to the state before a zero divisor, and finds where its figures first wrapped. Null when
  // the walk could not be stored.
  std::shared_ptr<const CostWalk> Finish(const WorkingValues& v, const Schedule& repairs,
                                         std::uint32_t resultRepairs) noexcept;

 private:
  // Keeps the state after `repairs` repairs if it costs less than every earlier one.
  void Note(WalkState state, std::size_t repairs) noexcept {
    if (repairs == 0 || state.PrimeCost < lowest_.PrimeCost) {
      lowest_ = {static_cast<std::uint32_t>(repairs), state.PrimeCost};
    }
  }

  WalkStates states_;
  WalkMark lowest_;
  bool room_ = false;
};

}  // namespace calc
