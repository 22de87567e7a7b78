#include "calculated_states.h"

#include <new>

#include "errors.h"

namespace calc {

CalculatedStates::CalculatedStates(const WorkingValues& start, Schedule repairs)
    : start_(start), repairs_(std::move(repairs)) {
  // A walk makes at most one repair per entry of the schedule.
  const std::size_t longest = static_cast<std::size_t>(repairs_.Length()) + 1;
  try {
    marks_.resize((longest + kStride - 1) / kStride);
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryError();
  }
}

namespace {

// The values of the state after `repairs` repairs, a multiple of the stride, from what was
// kept there: the resale value and the cost of one use follow from them as the calculation
// computed them (neither divisor can be zero at a state it reached).
WorkingValues ValuesAt(const WorkingValues& start, std::uint32_t repairs, std::int32_t totalCost,
                       std::int32_t totalUses) {
  WorkingValues v = start;
  v.TotalCost = totalCost;
  v.TotalUses = totalUses;
  v.MaxDurability = start.MaxDurability - repairs;
  v.RepairCount = static_cast<std::int32_t>(repairs);
  std::int64_t zeroDividend = 0;
  (void)TryComputeSellingPrice(v, &zeroDividend);
  (void)TryComputePrimeCost(v, &zeroDividend);
  return v;
}

}  // namespace

CalculatedStates::Reader::Reader(const CalculatedStates& states, std::uint32_t first)
    : v_(ValuesAt(states.start_, first / kStride * kStride, states.marks_[first / kStride].TotalCost,
                  states.marks_[first / kStride].TotalUses)),
      share_(ResaleShare(v_)),
      length_(static_cast<std::uint32_t>(states.repairs_.Length())),
      entries_(states.repairs_, static_cast<std::uint32_t>(v_.RepairCount) + 1) {
  for (std::uint32_t k = first / kStride * kStride; k < first; ++k) Advance();
}

WalkState CalculatedStates::At(std::uint32_t k) const { return Reader(*this, k).Current(); }

}  // namespace calc
