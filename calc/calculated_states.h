#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cost_rules.h"
#include "cost_walk.h"
#include "schedule.h"
#include "working_values.h"

namespace calc {

// The states a calculation kept, after 0 to Count() - 1 repairs, as columns 1 and 2 of the
// table show them: not one by one, but as the means to compute them again: the start state,
// the schedule walked and, every kStride states, the money spent and the uses so far there.
// A state is computed again from the nearest of those with the calculation's own arithmetic,
// so it is the state the calculation reached, to the bit; a million states take 64 KB.
class CalculatedStates {
 public:
  static constexpr std::uint32_t kStride = 128;

  // For a calculation from `start` (a start state) along `repairs`, with room for the longest
  // walk the schedule allows; OutOfMemoryError when there is none.
  CalculatedStates(const WorkingValues& start, Schedule repairs);

  // During the calculation: a state kept, in order from 0 repairs (its RecordedRepairs set).
  void Keep(const WorkingValues& v) {
    const std::uint32_t k = v.RecordedRepairs;
    if (k % kStride == 0) marks_[k / kStride] = {v.TotalCost, v.TotalUses};
  }
  // After it: states 0 to last were kept.
  void KeptUpTo(std::uint32_t last) { count_ = last + 1; }

  std::uint32_t Count() const { return count_; }
  // The state after k repairs, k < Count().
  WalkState At(std::uint32_t k) const;
  const WorkingValues& Start() const { return start_; }
  const Schedule& Repairs() const { return repairs_; }
  std::size_t MemoryUsed() const { return marks_.capacity() * sizeof(Mark); }

  // Steps through the states in order, from a given one to the last kept.
  class Reader {
   public:
    Reader(const CalculatedStates& states, std::uint32_t first);
    WalkState Current() const { return {v_.TotalUses, v_.PrimeCost}; }
    // To the next state; only while one is left.
    void Advance();
    // The current state and those after it into `out`, as many as it holds and are left
    // (Left()), in one loop that keeps the values in registers; the reader then stands on
    // the state after the last one read. Returns how many.
    std::size_t Read(std::span<WalkState> out);
    // States left from the current one on, itself included.
    std::uint32_t Left() const { return count_ - at_; }

   private:
    template <bool kPriceNonNegative>
    std::size_t ReadAs(std::span<WalkState> out);

    WorkingValues v_;
    rules::SteppedQuotient share_;
    std::uint32_t length_;
    std::uint32_t count_;
    std::uint32_t at_;  // the current state's repairs
    Schedule::Cursor entries_;
  };

 private:
  struct Mark {
    std::int32_t TotalCost = 0;
    std::int32_t TotalUses = 0;
  };

  WorkingValues start_;
  Schedule repairs_;
  std::vector<Mark> marks_;
  std::uint32_t count_ = 0;
};

}  // namespace calc
