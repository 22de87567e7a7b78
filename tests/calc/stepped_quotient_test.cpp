// The resale value's share stepped down one maximum durability at a time against the division
// it stands for: truncated toward zero, for every sign of the price, to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "calc/cost_rules.h"

namespace {

using calc::rules::SteppedQuotient;

std::int64_t Divided(std::int64_t s, std::int64_t m, std::int64_t n) { return s * m / n; }

// Every step from m down to 0 gives what the division gives, and so does the quotient
// without the truncation fix for a share of 0 or more.
void ExpectEveryStepDivides(std::int64_t s, std::int64_t m, std::int64_t n, std::int64_t steps) {
  SteppedQuotient share(s, m, n);
  for (std::int64_t k = 0; k <= steps; ++k) {
    if (k > 0) share.StepDown();
    const std::int64_t divided = Divided(s, m - k, n);
    ASSERT_EQ(share.Truncated(), divided) << s << " * " << (m - k) << " / " << n;
    if (s >= 0) {
      ASSERT_EQ(share.NonNegativeTruncated(), divided) << s << " * " << (m - k) << " / " << n;
    }
  }
}

TEST(SteppedQuotient, AgreesWithTheDivisionOnEverySmallCase) {
  for (std::int64_t n = 1; n <= 12; ++n) {
    for (std::int64_t s = -30; s <= 30; ++s) {
      for (std::int64_t m = 0; m <= 14; ++m) ExpectEveryStepDivides(s, m, n, m);
    }
  }
}

struct Extreme {
  const char* name;
  std::int64_t s;
  std::int64_t m;
  std::int64_t n;
};

void PrintTo(const Extreme& c, std::ostream* os) { *os << c.name; }

class SteppedQuotientExtremes : public testing::TestWithParam<Extreme> {};

// The widest values the walk can hold: a 32-bit price of either sign, 32-bit durabilities.
TEST_P(SteppedQuotientExtremes, AgreesWithTheDivision) {
  const Extreme& c = GetParam();
  ExpectEveryStepDivides(c.s, c.m, c.n, std::min<std::int64_t>(c.m, 5000));
}

constexpr std::int64_t kMinPrice = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMaxPrice = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMaxDurability = std::numeric_limits<std::uint32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Extremes, SteppedQuotientExtremes,
    testing::Values(Extreme{"LowestPriceWidestDurability", kMinPrice, kMaxDurability, 1},
                    Extreme{"HighestPriceWidestDurability", kMaxPrice, kMaxDurability, 1},
                    Extreme{"LowestPriceWidestNew", kMinPrice, kMaxDurability, kMaxDurability},
                    Extreme{"HighestPriceWidestNew", kMaxPrice, kMaxDurability, kMaxDurability},
                    Extreme{"NegativePriceOddNew", -19136, 1048559, 1048573},
                    Extreme{"TheDefaults", 19136, 80, 80},
                    Extreme{"NewBelowCurrent", 19136, 1000, 7},
                    Extreme{"PriceSmallerThanNew", 3, 1048559, 1048559},
                    Extreme{"ZeroPrice", 0, 100, 9}),
    [](const testing::TestParamInfo<Extreme>& p) { return std::string(p.param.name); });

}  // namespace
