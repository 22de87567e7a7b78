#include "calculated_states.h"

#include <algorithm>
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
    : v_(ValuesAt(states.start_, first / kStride * kStride,
                  states.marks_[first / kStride].TotalCost,
                  states.marks_[first / kStride].TotalUses)),
      share_(ResaleShare(v_)),
      length_(static_cast<std::uint32_t>(states.repairs_.Length())),
      count_(states.count_),
      at_(first / kStride * kStride),
      entries_(states.repairs_, at_ + 1) {
  while (at_ < first) Advance();
}

void CalculatedStates::Reader::Advance() {
  NextRepair next;
  std::int64_t zeroDividend = 0;
  // A state kept has a next one that was reached without a zero divisor.
  if (FindNextRepair(v_, length_, entries_, &next)) {
    (void)TryApplyRepair(v_, next, share_, &zeroDividend);
  }
  ++at_;
}

template <bool kPriceNonNegative>
std::size_t CalculatedStates::Reader::ReadAs(std::span<WalkState> out) {
  // In locals, so that the loop keeps them in registers.
  WorkingValues v = v_;
  rules::SteppedQuotient share = share_;
  Schedule::Cursor entries = entries_;
  const std::size_t count = std::min<std::size_t>(out.size(), Left());
  NextRepair next;
  std::int64_t zeroDividend = 0;
  for (std::size_t k = 0; k < count; ++k) {
    out[k] = {v.TotalUses, v.PrimeCost};
    if (FindNextRepair(v, length_, entries, &next)) {
      (void)TryApplyRepair<kPriceNonNegative>(v, next, share, &zeroDividend);
    }
  }
  v_ = v;
  share_ = share;
  entries_ = entries;
  at_ += static_cast<std::uint32_t>(count);
  return count;
}

std::size_t CalculatedStates::Reader::Read(std::span<WalkState> out) {
  return v_.StartSellingPrice >= 0 ? ReadAs<true>(out) : ReadAs<false>(out);
}

WalkState CalculatedStates::At(std::uint32_t k) const { return Reader(*this, k).Current(); }

}  // namespace calc
