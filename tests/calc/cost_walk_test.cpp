#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "calc/session.h"
#include "calc/cost_walk.h"
#include "calc/errors.h"
#include "calc/schedule.h"
#include "calculation_input.h"
#include "fake_window.h"

namespace {
using calc::WalkMark;
using calc::WalkState;

struct WalkCase {
  const char* name;
  Item item;
  std::vector<Add> adds;
  bool resale;
  std::size_t states;
  std::vector<std::pair<std::uint32_t, WalkState>> some;  // a few states, by repairs
  WalkMark lowest;
  WalkMark firstRise;  // the result with minimum search on
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

// The walk recorded by one successful calculation with minimum search on or off.
std::shared_ptr<const calc::CostWalk> Walk(const WalkCase& c, bool minimum,
                                           std::vector<std::string>* totals = nullptr,
                                           calc::Session* keep = nullptr) {
  calc::Session local;
  calc::Session& calc = keep != nullptr ? *keep : local;
  FakeWindow window;
  Prepare(calc, window, c.item, c.adds, c.resale, minimum);
  window.StartCalculationClick(calc);
  if (totals != nullptr) *totals = window.Totals();
  return calc.Walk();
}

class WholeWalkTest : public testing::TestWithParam<WalkCase> {};

TEST_P(WholeWalkTest, IsTheSameWithMinimumSearchOnAndOff) {
  const WalkCase& c = GetParam();
  std::vector<std::string> totalsOn;
  std::vector<std::string> totalsOff;
  const auto on = Walk(c, true, &totalsOn);
  const auto off = Walk(c, false, &totalsOff);
  ASSERT_TRUE(on && off);

  EXPECT_EQ(on->States().size(), c.states);
  for (const auto& [repairs, state] : c.some) {
    ASSERT_LT(repairs, on->States().size());
    EXPECT_EQ(on->States()[repairs], state) << "after " << repairs << " repairs";
  }
  EXPECT_TRUE(std::ranges::equal(on->States(), off->States()));
  EXPECT_EQ(on->Lowest(), c.lowest);
  EXPECT_EQ(off->Lowest(), c.lowest);
  // The lowest state the recorder found as the states came is the one a pass over them finds.
  const std::vector<WalkState> states(on->States().begin(), on->States().end());
  EXPECT_EQ(calc::CostWalk(states, 0).Lowest(), c.lowest);

  // Each walk marks its own run's result, the one its totals show.
  EXPECT_EQ(on->Result(), c.firstRise);
  EXPECT_EQ(totalsOn[0], std::to_string(c.firstRise.Repairs));
  EXPECT_EQ(totalsOn[2], std::to_string(c.firstRise.PrimeCost));
  EXPECT_EQ(off->Result().Repairs, c.states - 1);
  EXPECT_EQ(totalsOff[0], std::to_string(off->Result().Repairs));
  EXPECT_EQ(totalsOff[2], std::to_string(off->Result().PrimeCost));
}

// Minimum search off writes every state of the walk into the table: the two agree row by row.
TEST_P(WholeWalkTest, HoldsTheStatesTheTableShowsWithoutMinimumSearch) {
  calc::Session calc;
  const auto walk = Walk(GetParam(), false, nullptr, &calc);
  ASSERT_TRUE(walk);
  const auto states = walk->States();
  ASSERT_EQ(calc.Table().RowCount(), static_cast<std::int32_t>(states.size()) + 1);
  for (std::size_t k = 0; k < states.size(); ++k) {
    const auto row = static_cast<std::int32_t>(k + 1);
    ASSERT_EQ(calc.Table().Cell(1, row), std::to_string(states[k].Uses)) << "row " << row;
    ASSERT_EQ(calc.Table().Cell(2, row), std::to_string(states[k].PrimeCost)) << "row " << row;
  }
}

const std::string kMax = std::to_string(calc::kMaxSupportedDurability);
const std::string kMaxRepair = std::to_string(calc::kMaxSupportedDurability - 1);
const Item kMaxItem{kMax.c_str(), kMax.c_str(), "29440", "19136", kMax.c_str()};

INSTANTIATE_TEST_SUITE_P(
    Walks, WholeWalkTest,
    testing::Values(
        // The first repair raises 129 to 175 and nothing later comes lower.
        WalkCase{"FirstRiseIsTheCheapest", {}, kDefaultAdds, true, 80,
                 {{0, {80, 129}}, {1, {128, 175}}, {79, {1992, 480}}}, {0, 129}, {0, 129}},
        // 279 from 7 to 11 repairs: minimum search keeps the last of them, the lowest cost the
        // first.
        WalkCase{"EqualLowestCostsTakeTheFewestRepairs", {}, kDefaultAdds, false, 80,
                 {{7, {401, 279}}, {11, {571, 279}}, {12, {612, 280}}, {79, {1992, 482}}},
                 {7, 279}, {11, 279}},
        // A cheap smith from repair 30 on brings the cost down again, far below the first rise.
        WalkCase{"LaterCheapSmithBeatsTheFirstRise", {},
                 {{"1", "79", 60, "11776"}, {"30", "79", 60, "1000"}}, false, 80, {{29, {1217, 305}}, {30, {1247, 299}}, {69, {1957, 210}}},
                 {69, 210}, {11, 279}},
        // trunc(-9136 / 80) + 1 is -113, the lowest of all.
        WalkCase{"NegativeCostOfOneUse", {.cost = "10000"}, kDefaultAdds, true, 80,
                 {{0, {80, -113}}, {1, {128, 23}}}, {0, -113}, {0, -113}},
        // Repair 2 would restore 10 % of 9: nothing, so the walk ends after repair 1.
        WalkCase{"EndsWhereARepairRestoresNothing", {"10", "10", "1000", "19136", "10"},
                 {{"1", "1", 90, "300"}, {"2", "9", 10, "10"}}, false, 2,
                 {{0, {10, 101}}, {1, {19, 69}}}, {1, 69}, {1, 69}},
        WalkCase{"NothingRestoredAtAll", {"5", "5", "1000", "600", "5"}, {{"1", "4", 10, "11776"}},
                 true, 1, {{0, {5, 81}}}, {0, 81}, {0, 81}},
        // The uses wrap past 2^31 and the costs with them.
        WalkCase{"SupportedMaximum", kMaxItem, {{"1", kMaxRepair.c_str(), 60, "11776"}}, true,
                 calc::kMaxSupportedDurability, {{6847, {-293761, -273}}}, {941691, -892850},
                 {6847, -273}}),
    [](const testing::TestParamInfo<WalkCase>& p) { return std::string(p.param.name); });

// Repair 1 costs so much that minimum search stops at once; the uses then wrap to exactly
// 2^32, a zero divisor, after 39738 repairs.
const Item kWrapItem{"143863", "200000", "29440", "19136", "200000"};
const std::vector<Add> kWrapAdds = {{"1", "199999", 60, "11776"}, {"1", "1", 60, "2000000000"}};

TEST(WholeWalk, EndsBeforeAZeroDivisorBeyondTheRunsStop) {
  calc::Session calc;
  FakeWindow window;
  Prepare(calc, window, kWrapItem, kWrapAdds, false, true);
  window.StartCalculationClick(calc);

  EXPECT_EQ(window.Totals(), (std::vector<std::string>{"0", "143863", "1"}));
  const auto walk = calc.Walk();
  ASSERT_TRUE(walk);
  EXPECT_EQ(walk->States().size(), 39738u);
  EXPECT_EQ(walk->Result(), (WalkMark{0, 1}));
}

// Past a stop at once the walk goes on alone, with a loop of its own for a price of 0 or more;
// either way it is the walk minimum search off writes into the table. A small item, whose
// few uses let a resale value one off show in the cost of one use, and a new item's
// durability over four times the item's, so that the price's share counts against the
// quarter price below which the resale value never goes.
TEST(WholeWalk, GoesOnAloneAsTheTableShowsItForAnyPrice) {
  const std::vector<Add> stopAtOnce = {{"1", "7", 60, "11"}, {"1", "1", 60, "2000000000"}};
  std::vector<std::string> prices = {"-2147483648", "-19136", "19136", "2147483647"};
  for (int price = -64; price <= 64; ++price) prices.push_back(std::to_string(price));
  for (const std::string& price : prices) {
    for (const char* newMax : {"8", "40"}) {
      const Item item{"8", "8", "29440", price.c_str(), newMax};
      calc::Session on;
      calc::Session off;
      FakeWindow onWindow;
      FakeWindow offWindow;
      Prepare(on, onWindow, item, stopAtOnce, true, true);
      Prepare(off, offWindow, item, stopAtOnce, true, false);
      onWindow.StartCalculationClick(on);
      offWindow.StartCalculationClick(off);
      const auto alone = on.Walk();
      const auto written = off.Walk();
      const std::string where = price + ", new " + newMax;
      ASSERT_TRUE(alone && written) << where;
      EXPECT_EQ(alone->Result().Repairs, 0u) << where;
      EXPECT_TRUE(std::ranges::equal(alone->States(), written->States())) << where;
      EXPECT_EQ(alone->Lowest(), written->Lowest()) << where;
    }
  }
}

TEST(WholeWalk, RunThatFailsLeavesThePreviousWalk) {
  calc::Session calc;
  FakeWindow window;
  Prepare(calc, window, {}, kDefaultAdds, false, true);
  window.StartCalculationClick(calc);
  const auto before = calc.Walk();
  ASSERT_TRUE(before);

  // A current durability of 0 gives the start state no cost.
  window.texts[Control::StartCurrentDurabilityEnter] = "0";
  EXPECT_THROW(window.StartCalculationClick(calc), calc::ZeroDivideError);
  EXPECT_EQ(calc.Walk(), before);

  // A run that stops at its message leaves it too. The window locks the item once repairs
  // are added, but the core reads it at every add: a larger maximum read by a later add
  // leaves the last repair without a smith.
  window.texts[Control::StartMaxDurabilityEnter] = "81";
  window.texts[Control::NewMaxDurabilityEnter] = "81";
  window.Range("1", "1");
  window.AddRepairsClick(calc);
  window.StartCalculationClick(calc);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(calc.Walk(), before);
}

TEST(WholeWalk, RunThatMeetsTheZeroDivisorItselfRecordsNone) {
  calc::Session calc;
  FakeWindow window;
  Prepare(calc, window, kWrapItem, kWrapAdds, false, false);
  EXPECT_THROW(window.StartCalculationClick(calc), calc::ZeroDivideError);
  EXPECT_FALSE(calc.Walk());
}

TEST(WholeWalk, NoneBeforeACalculationAndAfterClearing) {
  calc::Session calc;
  FakeWindow window;
  EXPECT_FALSE(calc.Walk());
  Prepare(calc, window, {}, kDefaultAdds, true, true);
  EXPECT_FALSE(calc.Walk());
  window.StartCalculationClick(calc);
  EXPECT_TRUE(calc.Walk());
  window.ClearResultClick(calc);
  EXPECT_FALSE(calc.Walk());
}

TEST(WholeWalk, AnotherRunReplacesIt) {
  calc::Session calc;
  FakeWindow window;
  Prepare(calc, window, {}, kDefaultAdds, false, true);
  window.StartCalculationClick(calc);
  Prepare(calc, window, {}, {{"30", "79", 60, "1000"}}, false, true);
  window.StartCalculationClick(calc);
  ASSERT_TRUE(calc.Walk());
  EXPECT_EQ(calc.Walk()->Lowest(), (WalkMark{69, 210}));
}

// A walk stores one 8-byte state per repair and no more, however far the run itself got.
TEST(WholeWalk, TakesEightBytesAState) {
  calc::Session calc;
  FakeWindow window;
  Prepare(calc, window, {}, kDefaultAdds, false, true);
  window.StartCalculationClick(calc);
  EXPECT_EQ(sizeof(WalkState), 8u);
  EXPECT_LE(calc.Walk()->MemoryUsed(), (calc.Walk()->States().size() + 1) * sizeof(WalkState));

  // One that ends after a few states gives back the room taken for the whole schedule.
  calc::Session shortWalk;
  FakeWindow shortWindow;
  Prepare(shortWalk, shortWindow, {"5", "5", "1000", "600", "5"}, {{"1", "4", 10, "11776"}}, true,
          true);
  shortWindow.StartCalculationClick(shortWalk);
  EXPECT_EQ(shortWalk.Walk()->MemoryUsed(), sizeof(WalkState));
}

struct LowestCase {
  const char* name;
  std::vector<std::int32_t> costs;
  WalkMark lowest;
};

void PrintTo(const LowestCase& c, std::ostream* os) { *os << c.name; }

class LowestCostTest : public testing::TestWithParam<LowestCase> {};

TEST_P(LowestCostTest, IsTheCheapestStateAfterTheFewestRepairs) {
  std::vector<WalkState> states;
  for (const std::int32_t cost : GetParam().costs) states.push_back({1, cost});
  EXPECT_EQ(calc::CostWalk(states, 0).Lowest(), GetParam().lowest);
}

INSTANTIATE_TEST_SUITE_P(
    Costs, LowestCostTest,
    testing::Values(LowestCase{"OneState", {7}, {0, 7}},
                    LowestCase{"AtTheStart", {3, 5, 4}, {0, 3}},
                    LowestCase{"AtTheEnd", {9, 8, 7}, {2, 7}},
                    LowestCase{"TiesTakeTheFirst", {9, 4, 6, 4, 4}, {1, 4}},
                    LowestCase{"SignedComparison", {5, -1, 2147483647, -2147483647 - 1, 0},
                               {3, -2147483647 - 1}}),
    [](const testing::TestParamInfo<LowestCase>& p) { return std::string(p.param.name); });

}  // namespace
