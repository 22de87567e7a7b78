#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/session.h"
#include "calc/cost_walk.h"
#include "calc/wrap_point.h"
#include "calculation_input.h"
#include "fake_window.h"

namespace {

struct WrapCase {
  const char* name;
  Item item;
  std::vector<Add> adds;
  bool resale;
  std::optional<std::uint32_t> firstWrapped;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

bool Fits(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() &&
         value <= std::numeric_limits<std::int32_t>::max();
}

class WrapPointTest : public testing::TestWithParam<WrapCase> {};

// The walk of a calculation marks where its figures first wrap; up to there every state it
// shows is the exact one, and there some figure is not. With minimum search on, so that the
// walk also goes on past a zero divisor the run would meet.
TEST_P(WrapPointTest, MarksTheFirstStateWhoseFiguresAreNotExact) {
  const WrapCase& c = GetParam();
  calc::Session calc;
  FakeWindow window;
  Prepare(calc, window, c.item, c.adds, c.resale, true);
  window.StartCalculationClick(calc);
  ASSERT_EQ(window.messages, std::vector<std::string>{});
  const auto walk = calc.Walk();
  ASSERT_TRUE(walk);
  EXPECT_EQ(walk->FirstWrapped(), c.firstWrapped);
  EXPECT_EQ(calc::FirstWrappedState(calc.Values(), calc.Repairs()), c.firstWrapped);

  const calc::WorkingValues& v = calc.Values();
  const auto states = walk->States();
  const std::size_t end = c.firstWrapped ? *c.firstWrapped : states.size() - 1;
  // The figures in exact arithmetic, straight from the rules as the README tells them,
  // dividing at every state.
  std::int64_t spent = v.StartCost;
  std::int64_t uses = v.StartCurrentDurability;
  bool restoredFits = true;
  for (std::size_t k = 0; k <= end; ++k) {
    if (k > 0) {
      const calc::RepairStep step = calc.Repairs()[k - 1];
      const std::uint64_t product = std::uint64_t{step.Percent} * (v.StartMaxDurability - k + 1);
      restoredFits = product <= std::numeric_limits<std::uint32_t>::max();
      spent += step.Fee;
      uses += static_cast<std::int64_t>(product / 100);
    }
    const std::int64_t scaled = std::int64_t{v.StartSellingPrice} *
                                (std::int64_t{v.StartMaxDurability} - std::int64_t(k)) /
                                std::int64_t{v.NewMaxDurability};
    const std::int64_t resale = std::max(scaled, std::int64_t{v.StartSellingPrice} / 4);
    const std::int64_t cost = (spent - std::int64_t{v.SellingUsed} * resale) / uses + 1;
    const bool fits = restoredFits && Fits(spent) && Fits(uses) && Fits(resale) && Fits(cost);
    if (k == end && c.firstWrapped) {
      EXPECT_FALSE(fits) << "after " << k << " repairs";
    } else {
      ASSERT_TRUE(fits) << "after " << k << " repairs";
      ASSERT_EQ(states[k], (calc::WalkState{std::int32_t(uses), std::int32_t(cost)}))
          << "after " << k << " repairs";
    }
  }
}

const std::string kMax = std::to_string(calc::kMaxSupportedDurability);
const std::string kMaxRepair = std::to_string(calc::kMaxSupportedDurability - 1);
const Item kMaxItem{kMax.c_str(), kMax.c_str(), "29440", "19136", kMax.c_str()};

INSTANTIATE_TEST_SUITE_P(
    Walks, WrapPointTest,
    testing::Values(
        WrapCase{"DefaultsWithResale", {}, kDefaultAdds, true, std::nullopt},
        WrapCase{"DefaultsWithoutResale", {}, kDefaultAdds, false, std::nullopt},
        // The uses pass 2^31 after repair 3418 and show as -2147039099.
        WrapCase{"SupportedMaximum", kMaxItem, {{"1", kMaxRepair.c_str(), 60, "11776"}}, true,
                 3418},
        // The largest fee, typed as -1: 29440 + 4294967295 spent after the first repair.
        WrapCase{"LargestFee", {}, {{"1", "79", 60, "-1"}}, false, 1},
        WrapCase{"CostAtTheLimit", {.cost = "2147483647"}, {{"1", "79", 60, "1"}}, false, 1},
        // A negative price's quarter counted against the cost: 2147483647 + 536870912 spent
        // over one use.
        WrapCase{"CostOfOneUseAtTheStart",
                 {.current = "1", .cost = "2147483647", .resale = "-2147483648"}, kDefaultAdds,
                 true, 0},
        // Repair 1 costs so much that minimum search stops at once, and the uses later wrap to
        // exactly 2^32, a zero divisor that ends the walk; the money spent passes 2^31 first,
        // where the wrapped cost of one use falls to the walk's lowest, 0.
        WrapCase{"BeforeAZeroDivisor", {"143863", "200000", "29440", "19136", "200000"},
                 {{"1", "199999", 60, "11776"}, {"1", "1", 60, "2000000000"}}, false, 12523}),
    [](const testing::TestParamInfo<WrapCase>& p) { return std::string(p.param.name); });

// The uses only grow, so where the shown uses first fall is where they passed 2^31: at the
// supported maximum that is the first wrap, the money spent being far from its bound.
TEST(WrapPoint, IsWhereTheShownUsesFirstFallAtTheSupportedMaximum) {
  calc::Session calc;
  FakeWindow window;
  Prepare(calc, window, kMaxItem, {{"1", kMaxRepair.c_str(), 60, "11776"}}, true, true);
  window.StartCalculationClick(calc);
  const auto walk = calc.Walk();
  ASSERT_TRUE(walk);
  const auto states = walk->States();
  std::size_t fall = 1;
  while (fall < states.size() && states[fall].Uses > states[fall - 1].Uses) ++fall;
  EXPECT_EQ(walk->FirstWrapped(), fall);
  // Minimum search's result, after 6847 repairs, lies past it.
  EXPECT_GT(walk->Result().Repairs, *walk->FirstWrapped());
}

// A repair percent times a maximum durability past 2^32 keeps its low 32 bits: beyond the
// supported maximum, so only the rules' own inputs reach it.
TEST(WrapPoint, CountsTheRestoredUsesProductThatWraps) {
  calc::Schedule repairs(2);
  repairs.Add({1, 1, 1, 10});
  repairs.Add({2, 2, 1, 90});
  calc::WorkingValues item;
  item.StartCurrentDurability = 1;
  item.StartMaxDurability = 50'000'000;
  item.NewMaxDurability = 50'000'000;
  // 10 % of 50,000,000 is exact, 90 % of 49,999,999 is past 2^32: the state after repair 2.
  EXPECT_EQ(calc::FirstWrappedState(item, repairs), 2u);
}

// A resale value that 32 bits cannot hold: 2147483647 × 80 / 1, for an item worn less than a
// new one, which adding repairs refuses, so only the rules' own inputs reach it.
TEST(WrapPoint, CountsTheResaleValue) {
  calc::Schedule repairs(1);
  repairs.Add({1, 1, 1, 60});
  calc::WorkingValues item;
  item.StartCurrentDurability = 80;
  item.StartMaxDurability = 80;
  item.StartSellingPrice = 2147483647;
  item.NewMaxDurability = 1;
  EXPECT_EQ(calc::FirstWrappedState(item, repairs), 0u);
  item.NewMaxDurability = 80;
  EXPECT_EQ(calc::FirstWrappedState(item, repairs), std::nullopt);
}

TEST(WrapPoint, NoneWithoutAStartState) {
  calc::Schedule repairs(1);
  repairs.Add({1, 1, 1, 60});
  calc::WorkingValues item;
  item.StartMaxDurability = 2;
  item.NewMaxDurability = 2;
  EXPECT_EQ(calc::FirstWrappedState(item, repairs), std::nullopt);  // no uses to divide by
  item.StartCurrentDurability = 2;
  item.NewMaxDurability = 0;
  EXPECT_EQ(calc::FirstWrappedState(item, repairs), std::nullopt);  // no new item to divide by
}

}  // namespace
