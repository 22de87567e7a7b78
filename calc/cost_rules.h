#pragma once

#include <algorithm>
#include <cstdint>

#include "schedule.h"
#include "working_values.h"

namespace calc {

// The arithmetic of a walk along the schedule, on the working values. The calculation and
// the whole walk recorded beside it take every step through these, so the two agree to the
// bit. Inline, as they run once per repair, a million times at the supported maximum.

namespace rules {

// Throws ZeroDivideError, or InvalidOpError for a dividend of zero.
[[noreturn]] void ThrowZeroDivisor(std::int64_t dividend);

// The exact quotient truncated toward zero into *quotient; a zero divisor gives no value,
// and false with the dividend kept in *zeroDividend.
inline bool TryQuotient(std::int64_t dividend, std::int64_t divisor, std::int64_t* quotient,
                        std::int64_t* zeroDividend) {
  if (divisor == 0) [[unlikely]] {
    *zeroDividend = dividend;
    return false;
  }
  *quotient = dividend / divisor;
  return true;
}

// The quotient of S * M / N truncated toward zero, for a fixed S and N > 0, as M steps down by
// one from each repair to the next: kept as S * M = q * N + r with 0 <= r < N, each step
// subtracts S = qs * N + rs with a borrow instead of dividing. A walk takes a division per
// state less this way, and the same value as the division to the bit.
class SteppedQuotient {
 public:
  SteppedQuotient(std::int64_t s, std::int64_t m, std::int64_t n) : n_(n) {
    FloorDivide(s * m, n, &q_, &r_);
    FloorDivide(s, n, &stepQ_, &stepR_);
  }

  // M becomes M - 1.
  void StepDown() {
    q_ -= stepQ_;
    r_ -= stepR_;
    const std::int64_t borrow = r_ >> 63;  // -1 when r went below zero, else 0
    r_ += n_ & borrow;
    q_ += borrow;
  }

  std::int64_t Truncated() const { return q_ + ((q_ < 0) & (r_ != 0)); }
  // The same for an S * M of 0 or more, where the floor is the truncated quotient already.
  std::int64_t NonNegativeTruncated() const { return q_; }

 private:
  static void FloorDivide(std::int64_t a, std::int64_t n, std::int64_t* q, std::int64_t* r) {
    *q = a / n;
    *r = a % n;
    if (*r < 0) {
      *r += n;
      *q -= 1;
    }
  }

  std::int64_t n_;
  std::int64_t q_ = 0;
  std::int64_t r_ = 0;
  std::int64_t stepQ_ = 0;
  std::int64_t stepR_ = 0;
};

inline std::int32_t Wrap(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Uses that a repair at this percent restores: the product keeps its low 32 bits.
inline std::uint32_t RestoredUses(std::uint32_t percent, std::uint32_t maxDurability) {
  return (percent * maxDurability) / 100u;
}

}  // namespace rules

// Each computation below comes twice: Try... gives false at a zero divisor, with the values
// changed up to that division and its dividend in *zeroDividend, so that a loop over many
// repairs keeps its values in registers; the other throws there (see rules::ThrowZeroDivisor).

// Cost of one use: (money spent, less the resale value when resale counts) / uses, truncated,
// and one more, always.
inline bool TryComputePrimeCost(WorkingValues& v, std::int64_t* zeroDividend) {
  const std::int64_t spent =
      std::int64_t{v.TotalCost} - std::int64_t{v.SellingUsed} * std::int64_t{v.SellingPrice};
  std::int64_t quotient = 0;
  if (!rules::TryQuotient(spent, v.TotalUses, &quotient, zeroDividend)) return false;
  v.PrimeCost = static_cast<std::int32_t>(static_cast<std::uint32_t>(quotient) + 1u);
  return true;
}

// The resale value follows the remaining maximum durability as a share of a new item's,
// and never drops below a quarter of a new item's price: scaled is that share of the price.
inline void SetSellingPrice(WorkingValues& v, std::int64_t scaled) {
  const std::int64_t floor = v.StartSellingPrice / 4;
  v.SellingPrice = rules::Wrap(std::max(scaled, floor));
}

inline bool TryComputeSellingPrice(WorkingValues& v, std::int64_t* zeroDividend) {
  std::int64_t scaled = 0;
  if (!rules::TryQuotient(std::int64_t{v.StartSellingPrice} * std::int64_t{v.MaxDurability},
                          std::int64_t{v.NewMaxDurability}, &scaled, zeroDividend)) {
    return false;
  }
  SetSellingPrice(v, scaled);
  return true;
}

// The share of the price for the values' current maximum durability, to step along with
// TryApplyRepair below; only for a new item's maximum durability above zero.
inline rules::SteppedQuotient ResaleShare(const WorkingValues& v) {
  return {v.StartSellingPrice, v.MaxDurability, v.NewMaxDurability};
}

inline void ComputePrimeCost(WorkingValues& v) {
  std::int64_t dividend = 0;
  if (!TryComputePrimeCost(v, &dividend)) rules::ThrowZeroDivisor(dividend);
}

inline void ComputeSellingPrice(WorkingValues& v) {
  std::int64_t dividend = 0;
  if (!TryComputeSellingPrice(v, &dividend)) rules::ThrowZeroDivisor(dividend);
}

// The repair that follows the current state: its schedule entry and the uses it restores.
struct NextRepair {
  RepairStep step;
  std::uint32_t restored = 0;
};

// Finds the repair that follows the current state; false when the walk ends here. The repair
// done after k repairs is repair number k + 1, with entry k; an entry past the schedule
// (never reached with a schedule sized by an add) or one that restores nothing ends it.
// `entries` steps along the schedule of `length` entries, at the repair before this one or
// earlier.
inline bool FindNextRepair(const WorkingValues& v, std::uint32_t length, Schedule::Cursor& entries,
                           NextRepair* next) {
  const auto index = static_cast<std::uint32_t>(v.RepairCount);
  if (index >= length) return false;
  const RepairStep step = entries.StepOf(index + 1);
  const std::uint32_t restored = rules::RestoredUses(step.Percent, v.MaxDurability);
  if (restored < 1) return false;
  *next = NextRepair{step, restored};
  return true;
}

// Makes the repair: spends the fee, adds the restored uses, lowers the maximum durability and
// computes the new state's resale value and cost of one use.
inline bool TryApplyRepair(WorkingValues& v, const NextRepair& repair,
                           std::int64_t* zeroDividend) {
  v.TotalCost = rules::Wrap(std::int64_t{v.TotalCost} + repair.step.Fee);
  v.RestoredDurability = repair.restored;
  v.TotalUses = rules::Wrap(std::int64_t{v.TotalUses} + v.RestoredDurability);
  v.MaxDurability -= 1;
  if (!TryComputeSellingPrice(v, zeroDividend)) return false;
  v.RepairCount = rules::Wrap(std::int64_t{v.RepairCount} + 1);
  return TryComputePrimeCost(v, zeroDividend);
}

// The same repair, with the resale value's share stepped instead of divided: `share` is
// ResaleShare of the values before it, and follows them. A repair is only ever made at a
// maximum durability of 1 or more (FindNextRepair), so the step never wraps below zero.
// kPriceNonNegative: only for a new item's price of 0 or more, whose share is never negative.
template <bool kPriceNonNegative = false>
inline bool TryApplyRepair(WorkingValues& v, const NextRepair& repair,
                           rules::SteppedQuotient& share, std::int64_t* zeroDividend) {
  v.TotalCost = rules::Wrap(std::int64_t{v.TotalCost} + repair.step.Fee);
  v.RestoredDurability = repair.restored;
  v.TotalUses = rules::Wrap(std::int64_t{v.TotalUses} + v.RestoredDurability);
  v.MaxDurability -= 1;
  share.StepDown();
  SetSellingPrice(v, kPriceNonNegative ? share.NonNegativeTruncated() : share.Truncated());
  v.RepairCount = rules::Wrap(std::int64_t{v.RepairCount} + 1);
  return TryComputePrimeCost(v, zeroDividend);
}

inline void ApplyRepair(WorkingValues& v, const NextRepair& repair) {
  std::int64_t dividend = 0;
  if (!TryApplyRepair(v, repair, &dividend)) rules::ThrowZeroDivisor(dividend);
}

}  // namespace calc
