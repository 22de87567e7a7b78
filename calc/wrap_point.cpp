#include "wrap_point.h"

#include <algorithm>
#include <limits>

#include "calculation.h"
#include "cost_rules.h"
#include "item_fields.h"

namespace calc {

namespace {

constexpr std::int64_t kLeast = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();

bool Fits(std::int64_t value) { return value >= kLeast && value <= kMost; }

// Whether the cost of one use, spent / uses truncated toward zero and one more, fits 32 bits,
// for uses of 1 to 2^31 - 1: the quotient lies from kLeast - 1 to kMost - 1. Without dividing,
// as a walk has a million states.
bool CostOfUseFits(std::int64_t spent, std::int64_t uses) {
  return spent < kMost * uses && spent > (kLeast - 2) * uses;
}

}  // namespace

std::optional<std::uint32_t> FirstWrappedState(const WorkingValues& item,
                                               const Schedule& repairs) noexcept {
  // The start state as the calculation makes it, its figures wrapped as it wraps them.
  WorkingValues v;
  std::int64_t zeroDividend = 0;
  if (!TryStartState(ItemOf(item), Options{item.SellingUsed != 0, false}, v, &zeroDividend)) {
    return std::nullopt;
  }

  // The same figures exact. Up to the first wrap the walk's own are these, so the walk goes
  // on with them alone: the uses only grow, by one at least a repair, and never reach a zero
  // divisor before they wrap.
  std::int64_t spent = v.StartCost;
  std::int64_t uses = v.StartCurrentDurability;
  const std::int64_t floor = v.StartSellingPrice / 4;
  rules::SteppedQuotient share = ResaleShare(v);
  const auto stateFits = [&] {
    const std::int64_t resale = std::max(share.Truncated(), floor);
    return Fits(spent) && Fits(uses) && Fits(resale) &&
           CostOfUseFits(spent - std::int64_t{v.SellingUsed} * resale, uses);
  };
  if (!stateFits()) return 0;
  const auto length = static_cast<std::uint32_t>(repairs.Length());
  Schedule::Cursor entries(repairs, 1);
  for (std::uint32_t made = 1;; ++made) {
    NextRepair next;
    if (!FindNextRepair(v, length, entries, &next)) return std::nullopt;
    if (std::uint64_t{next.step.Percent} * v.MaxDurability >
        std::numeric_limits<std::uint32_t>::max()) {
      return made;
    }
    spent += next.step.Fee;
    uses += next.restored;
    v.MaxDurability -= 1;
    v.RepairCount += 1;
    share.StepDown();
    if (!stateFits()) return made;
  }
}

}  // namespace calc
