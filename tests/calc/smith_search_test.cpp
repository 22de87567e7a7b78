#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "calc/convert.h"
#include "calc/cost_rules.h"
#include "calc/cost_walk.h"
#include "calc/errors.h"
#include "calc/smith_list.h"
#include "calc/smith_search.h"
#include "smith_input.h"

namespace {

using calc::SmithProblem;
using calc::RepairRange;
using calc::SmithRow;
using calc::SmithSchedule;
using calc::WalkMark;
using calc::WalkState;

// The exact money spent and uses of a state, summed in 64 bits: the state counts when both
// stay within 2^31 - 1, where the table's 32-bit totals are exact.
bool Counts(std::int64_t spent, std::int64_t uses) {
  return spent <= INT32_MAX && uses <= INT32_MAX;
}

// What brute force finds over every schedule of the smiths.
struct Oracle {
  WalkMark lowest;            // over every state that counts, the fewest repairs on ties
  WalkMark lowestUpTo;        // the same over the states after at most upTo repairs
  std::uint32_t walkEnd = 0;  // the most repairs any schedule makes
  // The state before any repair counts: its resale value and cost of one use, exact, fit 32
  // bits. When neither it nor any later state counts, lowest is that state as shown.
  bool startCounts = true;
  bool anyCounts = true;
};

// Whether the start state's figures, computed exactly, are the ones the table shows.
bool StartCounts(const calc::Item& item, bool withResale) {
  const std::int64_t price = item.SellingPrice;
  const std::int64_t resale =
      std::max(price * item.MaxDurability / item.NewMaxDurability, price / 4);
  const std::int64_t cost =
      (std::int64_t{item.Cost} - (withResale ? resale : 0)) / item.CurrentDurability + 1;
  return resale >= INT32_MIN && resale <= INT32_MAX && cost >= INT32_MIN && cost <= INT32_MAX;
}

// Every state of every schedule, each repair taken with the calculation's own step. Sums only
// grow, so nothing after a state that does not count can count.
Oracle BruteForce(const SmithProblem& problem, std::uint32_t upTo) {
  const calc::Item& item = problem.Item;
  const std::uint32_t repairs = item.MaxDurability - 1;
  // The distinct terms available for each repair.
  std::vector<std::vector<calc::RepairStep>> choices(repairs + 1);
  for (std::uint32_t n = 1; n <= repairs; ++n) {
    for (const calc::Smith& smith : problem.Smiths) {
      const calc::RepairStep step{smith.Percent, smith.Fee};
      if (smith.From <= n && n <= smith.To &&
          std::ranges::none_of(choices[n], [&](const calc::RepairStep& s) {
            return s.Percent == step.Percent && s.Fee == step.Fee;
          })) {
        choices[n].push_back(step);
      }
    }
  }
  Oracle oracle;
  while (oracle.walkEnd < repairs &&
         std::ranges::any_of(choices[oracle.walkEnd + 1], [&](const calc::RepairStep& s) {
           return calc::rules::RestoredUses(s.Percent, item.MaxDurability - oracle.walkEnd) >= 1;
         })) {
    ++oracle.walkEnd;
  }

  calc::WorkingValues start;
  start.StartSellingPrice = item.SellingPrice;
  start.NewMaxDurability = item.NewMaxDurability;
  start.MaxDurability = item.MaxDurability;
  calc::ComputeSellingPrice(start);
  start.TotalCost = item.Cost;
  start.TotalUses = static_cast<std::int32_t>(item.CurrentDurability);
  start.SellingUsed = problem.WithResale ? 1u : 0u;
  calc::ComputePrimeCost(start);
  oracle.lowest = oracle.lowestUpTo = {0, start.PrimeCost};
  oracle.startCounts = StartCounts(item, problem.WithResale);
  bool seen = oracle.startCounts;
  bool seenUpTo = oracle.startCounts;

  const auto better = [](WalkMark a, WalkMark b) {
    return a.PrimeCost < b.PrimeCost || (a.PrimeCost == b.PrimeCost && a.Repairs < b.Repairs);
  };
  const auto visit = [&](const auto& self, const calc::WorkingValues& v, std::int64_t spent,
                         std::int64_t uses) -> void {
    const auto done = static_cast<std::uint32_t>(v.RepairCount);
    const WalkMark mark{done, v.PrimeCost};
    if (done > 0 || oracle.startCounts) {
      if (!seen || better(mark, oracle.lowest)) oracle.lowest = mark;
      if (done <= upTo && (!seenUpTo || better(mark, oracle.lowestUpTo))) {
        oracle.lowestUpTo = mark;
        seenUpTo = true;
      }
      seen = true;
    }
    if (done == repairs) return;
    for (const calc::RepairStep& step : choices[done + 1]) {
      const std::uint32_t restored = calc::rules::RestoredUses(step.Percent, v.MaxDurability);
      if (restored < 1 || !Counts(spent + step.Fee, uses + restored)) continue;
      calc::WorkingValues next = v;
      std::int64_t dividend = 0;
      ASSERT_TRUE(calc::TryApplyRepair(next, calc::NextRepair{step, restored}, &dividend));
      self(self, next, spent + step.Fee, uses + restored);
    }
  };
  visit(visit, start, item.Cost, item.CurrentDurability);
  oracle.anyCounts = seen;
  return oracle;
}

// The walk of a schedule as the calculation makes it with minimum search off.
std::shared_ptr<const calc::CostWalk> WalkOf(FakeWindow window,
                                             const std::vector<RepairRange>& ranges) {
  calc::Session calc;
  AddRanges(calc, window, ranges);
  window.StartCalculationClick(calc);
  EXPECT_TRUE(window.messages.empty());
  return calc.Walk();
}

// The states of a schedule's walk that count: after 0 to the returned number of repairs.
std::uint32_t CountingRepairs(const calc::Item& item, const std::vector<RepairRange>& ranges) {
  std::int64_t spent = item.Cost;
  std::int64_t uses = item.CurrentDurability;
  std::uint32_t done = 0;
  for (const RepairRange& range : ranges) {
    for (std::uint32_t n = range.From; n <= range.To; ++n) {
      const std::uint32_t restored =
          calc::rules::RestoredUses(range.Percent, item.MaxDurability - n + 1);
      spent += range.Fee;
      uses += restored;
      if (restored < 1 || !Counts(spent, uses)) return done;
      done = n;
    }
  }
  return done;
}

// The cheapest state of a walk after at most `upTo` repairs, the fewest on ties; the state
// before any repair only when it counts.
WalkMark Cheapest(const calc::CostWalk& walk, std::uint32_t upTo, bool startCounts) {
  const auto states = walk.States();
  WalkMark best{0, states[0].PrimeCost};
  bool seen = startCounts;
  for (std::uint32_t k = 1; k < states.size() && k <= upTo; ++k) {
    if (!seen || states[k].PrimeCost < best.PrimeCost) best = {k, states[k].PrimeCost};
    seen = true;
  }
  return best;
}

// One available smith for every repair, in order, neighbours with equal terms merged.
void ExpectScheduleOf(const SmithProblem& problem, const SmithSchedule& found) {
  std::uint32_t next = 1;
  for (std::size_t i = 0; i < found.Ranges.size(); ++i) {
    const RepairRange& range = found.Ranges[i];
    ASSERT_EQ(range.From, next) << "range " << i;
    ASSERT_LE(range.From, range.To) << "range " << i;
    if (i > 0) {
      const RepairRange& before = found.Ranges[i - 1];
      EXPECT_FALSE(before.Fee == range.Fee && before.Percent == range.Percent) << "range " << i;
    }
    for (std::uint32_t n = range.From; n <= range.To; ++n) {
      EXPECT_TRUE(std::ranges::any_of(problem.Smiths, [&](const calc::Smith& smith) {
        return smith.Fee == range.Fee && smith.Percent == range.Percent && smith.From <= n &&
               n <= smith.To;
      })) << "repair " << n;
    }
    next = range.To + 1;
  }
  EXPECT_EQ(next, problem.Item.MaxDurability);
}

// The search against every schedule, and its own schedule walked by the calculation. Unbounded,
// the answer is the lowest over every state that counts; bounded, over those after at most
// the repairs searched, and some schedule goes on past them.
SmithSchedule ExpectExact(const FakeWindow& window, const SmithProblem& problem) {
  const SmithSchedule found = calc::FindCheapestSchedule(problem);
  const Oracle oracle = BruteForce(problem, found.SearchedRepairs);
  EXPECT_EQ(found.Item, problem.Item);
  EXPECT_EQ(found.RepairNumbers, problem.Item.MaxDurability - 1);
  if (found.Bounded) {
    EXPECT_LT(found.SearchedRepairs, oracle.walkEnd);
    EXPECT_EQ(found.Lowest, oracle.lowestUpTo);
  } else {
    EXPECT_EQ(found.SearchedRepairs, oracle.walkEnd);
    EXPECT_EQ(found.Lowest, oracle.lowest);
  }
  EXPECT_EQ(found.StartWraps, !oracle.anyCounts);
  ExpectScheduleOf(problem, found);

  // Its own walk reaches the answer within 32 bits, and nothing cheaper there.
  const std::uint32_t counting = CountingRepairs(problem.Item, found.Ranges);
  EXPECT_LE(found.Lowest.Repairs, counting);
  const auto walk = WalkOf(window, found.Ranges);
  EXPECT_TRUE(walk);
  if (walk && found.Lowest.Repairs < walk->States().size()) {
    EXPECT_EQ(walk->States()[found.Lowest.Repairs],
              (WalkState{found.Uses, found.Lowest.PrimeCost}));
    if (oracle.anyCounts) {
      EXPECT_EQ(Cheapest(*walk, std::min(counting, found.SearchedRepairs), oracle.startCounts),
                found.Lowest);
    }
  } else {
    ADD_FAILURE() << "the walk of the schedule found ends before its answer";
  }
  return found;
}

struct SmithCase {
  const char* name;
  Item item;
  bool resale;
  std::vector<SmithRow> smiths;
  std::optional<WalkMark> lowest = {};  // where a case is about the answer itself
  std::optional<std::pair<std::uint32_t, bool>> bound = {};  // where it is about the bound
};

void PrintTo(const SmithCase& c, std::ostream* os) { *os << c.name; }

class SmithSearchExactTest : public testing::TestWithParam<SmithCase> {};

TEST_P(SmithSearchExactTest, FindsWhatEverySchedulePossibleFinds) {
  const SmithCase& c = GetParam();
  const FakeWindow window = ItemWindow(c.item, c.resale);
  const SmithSchedule found = ExpectExact(window, Problem(window, c.smiths));
  if (c.lowest) {
    EXPECT_EQ(found.Lowest, *c.lowest);
  }
  if (c.bound) {
    EXPECT_EQ(found.SearchedRepairs, c.bound->first);
    EXPECT_EQ(found.Bounded, c.bound->second);
  }
}

const Item kSmall{"8", "8", "2944", "1913", "8"};

INSTANTIATE_TEST_SUITE_P(
    SmallItems, SmithSearchExactTest,
    testing::Values(
        SmithCase{"OneSmith", kSmall, false, {{"1177", 60, "", ""}}},
        SmithCase{"OneSmithResale", kSmall, true, {{"1177", 60, "", ""}}},
        SmithCase{"ThreeSmiths", kSmall, false,
                  {{"1177", 60, "", ""}, {"500", 30, "", ""}, {"2000", 90, "", ""}}},
        SmithCase{"ThreeSmithsResale", kSmall, true,
                  {{"1177", 60, "", ""}, {"500", 30, "", ""}, {"2000", 90, "", ""}}},
        SmithCase{"NegativeStartCost", {"6", "8", "-3000", "1913", "8"}, false,
                  {{"400", 40, "", ""}, {"900", 80, "", ""}}},
        SmithCase{"NegativeStartCostResale", {"6", "8", "-3000", "1913", "8"}, true,
                  {{"400", 40, "", ""}, {"900", 80, "", ""}}},
        SmithCase{"AvailabilityRanges", {"8", "8", "2944", "1913", "10"}, true,
                  {{"300", 50, "1", "3"}, {"800", 90, "2", "7"}, {"100", 20, "4", "8"}}},
        SmithCase{"CheaperSmithOfOnePercentForSomeRepairs", {"8", "8", "2000", "0", "8"}, false,
                  {{"700", 50, "", ""}, {"300", 50, "3", "5"}, {"900", 70, "", ""}}},
        SmithCase{"DearerLowerPercent", {"3", "8", "500", "100", "9"}, false,
                  {{"50", 10, "", ""}, {"120", 40, "", ""}, {"400", 90, "", ""}}},
        SmithCase{"DearerLowerPercentResale", {"3", "8", "500", "100", "9"}, true,
                  {{"50", 10, "", ""}, {"120", 40, "", ""}, {"400", 90, "", ""}}},
        // 10 % of 8 is nothing: the only smith of repairs 1 to 3 ends every walk at once.
        // 141 after 4 repairs and after 5 (in other schedules): the fewest win.
        SmithCase{"EqualLowestCostsTakeTheFewestRepairs", {"3", "6", "1165", "253", "6"}, false,
                  {{"283", 80, "", ""}, {"131", 60, "", ""}}, WalkMark{4, 141}},
        // 116 for selling at once, and again after 1 and 2 repairs.
        SmithCase{"SellingNowTiesLaterStates", {"4", "4", "463", "735", "4"}, false,
                  {{"248", 40, "", ""}, {"229", 70, "", ""}}, WalkMark{0, 116}},
        // A negative resale price below a quarter of the new item's maximum makes the money
        // less resale fall repair by repair: costs below zero, where fewer uses are better,
        // so the dearer 20 % smith beats the free 90 % one while it restores anything.
        SmithCase{"NegativeCostsPreferFewerUses",
                  {"12", "12", "-257698037", "-2147483648", "100"}, true,
                  {{"1000", 20, "", ""}, {"0", 90, "", ""}}, WalkMark{11, -8145350}},
        SmithCase{"NoSmithRestoresAnything", {"8", "8", "1000", "600", "8"}, false,
                  {{"10", 10, "", ""}, {"500", 30, "4", "7"}}, WalkMark{0, 126}, {{0, false}}},
        // A 10 % smith that restores nothing is never the cheap choice that ends the walk.
        SmithCase{"CheapSmithRestoresNothing", {"8", "8", "1000", "600", "8"}, false,
                  {{"1", 10, "", ""}, {"500", 30, "", ""}}},
        SmithCase{"NoRepairAtMaximumOne", {"1", "1", "100", "50", "1"}, true,
                  {{"5", 50, "", ""}}},
        SmithCase{"ZeroFees", {"4", "8", "100", "0", "8"}, false,
                  {{"0", 20, "", ""}, {"0", 70, "", ""}}},
        SmithCase{"NegativeCostsOfOneUse", {"8", "8", "-20000", "5000", "8"}, true,
                  {{"100", 30, "", ""}, {"700", 90, "", ""}, {"10", 10, "2", "7"}}},
        // Uses 1 and money 2^31 - 1: the start state's cost wraps to -2^31, which rests on a
        // wrapped sum and so does not count; three free repairs bring it to 7 uses.
        SmithCase{"StartCostWrapsAndDoesNotCount", {"1", "4", "2147483647", "0", "4"}, false,
                  {{"0", 90, "", ""}}, WalkMark{3, 306783379}},
        // The same start, and every repair passes 2^31 - 1: no state counts at all, and the
        // answer is the start state as the table shows it.
        SmithCase{"NoStateCounts", {"1", "4", "2147483647", "0", "4"}, false,
                  {{"1", 90, "", ""}}, WalkMark{0, INT32_MIN}},
        // Uses 1 and money less resale of -2^32 + 1: the start state's cost wraps to 2, and
        // a repair brings it far below.
        SmithCase{"StartCostWrapsUpward", {"1", "4", "-2147483648", "2147483647", "4"}, true,
                  {{"0", 90, "", ""}, {"5", 10, "", ""}}},
        // A negative resale price adds to the money: past 2^31 at the start state, which
        // wraps to a negative cost.
        SmithCase{"NegativeResalePastTwoToTheThirtyOne", {"1", "4", "2147483000", "-2147483648", "4"},
                  true, {{"100", 50, "", ""}, {"0", 90, "", ""}}},
        SmithCase{"NegativeResaleTwoUses", {"2", "6", "2147483000", "-2147483648", "6"}, true,
                  {{"100", 50, "", ""}, {"0", 90, "", ""}}},
        // The dearest smith, 200, would pass 2^31 - 1 at repair 4, the others never: no
        // state that counts is left out, and the cheapest is the last.
        SmithCase{"DearestSmithPassingTheLimitStopsNothing", {"8", "8", "2147483000", "0", "8"},
                  false, {{"100", 30, "", ""}, {"200", 60, "", ""}, {"50", 90, "", ""}},
                  WalkMark{7, 59652316}, {{7, false}}},
        // A fee of -1 is 2^32 - 1: from -2^31 it reaches 2^31 - 1 exactly, once.
        SmithCase{"NegativeFeeFitsOnce", {"8", "8", "-2147483648", "0", "8"}, false,
                  {{"-1", 50, "", ""}, {"3", 90, "", ""}}, WalkMark{0, -268435455}, {{7, false}}},
        SmithCase{"BoundIgnoresASmithThatRestoresNothing", {"8", "8", "2147483000", "0", "8"},
                  false, {{"2000000000", 10, "", ""}, {"10", 50, "", ""}}, {}, {{7, false}}},
        SmithCase{"LargeFeesAndNegativeResale", {"5", "8", "1000000000", "-1000000000", "8"}, true,
                  {{"300000000", 90, "", ""}, {"100000000", 40, "", ""}}, WalkMark{4, 90000001},
                  {{7, false}}},
        // The money may grow by 17,070 only. The cheapest schedule without that limit takes
        // the 70 % smith at every repair and passes it; the cheapest within it mixes the two
        // smiths, which the search cannot prove, so it names the repairs it searched.
        SmithCase{"FeeLimitWantsAMixOfSmiths", {"4", "6", "2147466577", "0", "6"}, false,
                  {{"3283", 60, "", ""}, {"4648", 70, "", ""}}, WalkMark{3, 165190600},
                  {{3, true}}}),
    [](const testing::TestParamInfo<SmithCase>& p) { return std::string(p.param.name); });

// Small items drawn at random, with extreme values near the 32-bit edges now and then.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}

  std::int64_t In(std::int64_t low, std::int64_t high) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return low + static_cast<std::int64_t>((state_ >> 33) % static_cast<std::uint64_t>(high - low + 1));
  }
  std::string Money(std::int64_t low, std::int64_t high) {
    switch (In(0, 7)) {
      case 0: return std::to_string(INT32_MAX - In(0, 3000));
      case 1: return std::to_string(INT32_MIN + In(0, 3000));
      default: return std::to_string(In(low, high));
    }
  }

 private:
  std::uint64_t state_;
};

// An item drawn at random, its texts kept for the window.
struct DrawnItem {
  DrawnItem(Draw& draw, std::int64_t lowestMax, std::int64_t highestMax, std::int64_t money,
            std::int64_t newMaxAbove)
      : maxValue(draw.In(lowestMax, highestMax)),
        max(std::to_string(maxValue)),
        current(std::to_string(draw.In(1, maxValue))),
        cost(draw.Money(-money / 10, money)),
        price(draw.Money(-money / 6, money * 2 / 3)),
        newMax(std::to_string(maxValue + draw.In(0, newMaxAbove))),
        resale(draw.In(0, 1) == 1) {}

  FakeWindow Window() const {
    return ItemWindow({current.c_str(), max.c_str(), cost.c_str(), price.c_str(), newMax.c_str()},
                      resale);
  }
  std::string Name() const {
    return current + "/" + max + ", " + cost + ", " + price + ", " + newMax +
           (resale ? ", resale" : "");
  }

  std::int64_t maxValue;
  std::string max, current, cost, price, newMax;
  bool resale;
};

// Small items: up to 7 repairs, at maximum durabilities below 10 where low percents begin
// to restore nothing.
TEST(SmithSearchRandom, SmallItemsMatchEverySchedulePossible) {
  Draw draw(20240601);
  for (int round = 0; round < 1500; ++round) {
    const DrawnItem item(draw, 1, 8, 30000, 4);
    std::vector<SmithRow> rows(static_cast<std::size_t>(draw.In(1, 3)));
    for (SmithRow& row : rows) {
      row.Fee = draw.In(0, 9) == 0 ? calc::IntToStr(static_cast<std::int32_t>(draw.In(-5, 5)))
                                    : std::to_string(draw.In(0, 3000));
      row.Percent = static_cast<std::uint32_t>(draw.In(1, 9) * 10);
      if (draw.In(0, 1) == 1) {
        const std::int64_t from = draw.In(1, item.maxValue);
        row.From = std::to_string(from);
        row.To = std::to_string(draw.In(from, item.maxValue));
      }
    }
    const FakeWindow window = item.Window();
    if (!calc::ReadSmithList(window.ItemTexts(), window.Options().WithResale, rows).Message.empty()) rows[0].From = rows[0].To = "";

    SCOPED_TRACE("round " + std::to_string(round) + ": " + item.Name());
    ExpectExact(window, Problem(window, rows));
    if (HasFatalFailure()) return;
  }
}

// Larger items, where most repairs have one smith and a few have two or three: the repairs
// at maximum durability 10 and more, where every percent restores something, are searched
// by a loop of their own.
TEST(SmithSearchRandom, LargerItemsMatchEverySchedulePossible) {
  Draw draw(777);
  for (int round = 0; round < 1000; ++round) {
    const DrawnItem item(draw, 10, 60, 300000, 20);
    // One smith for every repair, and up to two more for four repairs or fewer each.
    std::vector<SmithRow> rows(static_cast<std::size_t>(draw.In(2, 3)));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SmithRow& row = rows[i];
      row.Fee = std::to_string(draw.In(0, 20000));
      row.Percent = static_cast<std::uint32_t>(draw.In(1, 9) * 10);
      if (i > 0) {
        const std::int64_t from = draw.In(1, item.maxValue - 1);
        row.From = std::to_string(from);
        row.To = std::to_string(std::min(from + draw.In(0, 3), item.maxValue - 1));
      }
    }
    const FakeWindow window = item.Window();

    SCOPED_TRACE("round " + std::to_string(round) + ": " + item.Name());
    ExpectExact(window, Problem(window, rows));
    if (HasFatalFailure()) return;
  }
}

// Small items with up to three smiths, some for a range of repairs only, whose fees, cost and
// resale price are drawn near the ends of 32 bits as often as not.
TEST(SmithSearchRandom, SmallItemsNearTheLimitMatchEverySchedulePossible) {
  Draw draw(31);
  for (int round = 0; round < 3000; ++round) {
    const DrawnItem item(draw, 2, 11, 300000, 3);
    std::vector<SmithRow> rows(static_cast<std::size_t>(draw.In(1, 3)));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SmithRow& row = rows[i];
      switch (draw.In(0, 4)) {
        case 0: row.Fee = std::to_string(INT32_MAX - draw.In(0, 100000000)); break;
        case 1: row.Fee = std::to_string(draw.In(-16, -1)); break;  // 2^32 - 16 and up
        case 2: row.Fee = std::to_string(draw.In(1000000, 900000000)); break;
        default: row.Fee = std::to_string(draw.In(0, 5000)); break;
      }
      row.Percent = static_cast<std::uint32_t>(draw.In(1, 9) * 10);
      if (i > 0 && draw.In(0, 1) == 1) {
        const std::int64_t from = draw.In(1, item.maxValue - 1);
        row.From = std::to_string(from);
        row.To = std::to_string(draw.In(from, item.maxValue - 1));
      }
    }
    const FakeWindow window = item.Window();

    SCOPED_TRACE("round " + std::to_string(round) + ": " + item.Name());
    ExpectExact(window, Problem(window, rows));
    if (HasFatalFailure()) return;
  }
}

// Every pair of smiths drawn from fees and percents that pass 2^31 - 1 within a few repairs
// (a fee of -1 is 2^32 - 1), for every repair, on items of 3 to 11 repairs whose cost and
// resale price sit at both ends of 32 bits, resale on and off; every three of them on the
// items of 3 and 7 repairs. Where the dearest smith alone would pass the limit at once, the
// others must still be searched for as long as they fit: every answer here is proved over all
// the states that count, none bounded.
TEST(SmithSearchEnumerated, SmithsNearTheLimitMatchEverySchedulePossible) {
  const char* const fees[] = {"0", "700", "900000000", "2147483000", "-1"};
  const std::uint32_t percents[] = {10, 50, 90};
  std::vector<SmithRow> smiths;
  for (const char* fee : fees) {
    for (const std::uint32_t percent : percents) smiths.push_back({fee, percent, "", ""});
  }
  std::vector<std::vector<SmithRow>> pairs;
  std::vector<std::vector<SmithRow>> threes;
  for (std::size_t i = 0; i < smiths.size(); ++i) {
    for (std::size_t j = i + 1; j < smiths.size(); ++j) {
      pairs.push_back({smiths[i], smiths[j]});
      for (std::size_t k = j + 1; k < smiths.size(); ++k) {
        threes.push_back({smiths[i], smiths[j], smiths[k]});
      }
    }
  }
  const char* const maxima[] = {"4", "8", "12"};
  const char* const costs[] = {"-2147483648", "-30000", "2944", "2147000000", "2147483647"};
  const char* const prices[] = {"-2147483648", "1913", "2147483647"};
  for (const char* max : maxima) {
    for (const char* current : {"1", max}) {
      for (const char* cost : costs) {
        for (const char* price : prices) {
          for (const bool resale : {false, true}) {
            if (!resale && price != prices[1]) continue;  // the price counts only with resale
            const FakeWindow window = ItemWindow({current, max, cost, price, max}, resale);
            const std::string item = std::string(current) + "/" + max + ", " + cost + ", " +
                                     price + (resale ? ", resale:" : ":");
            for (const auto* lists : {&pairs, &threes}) {
              if (lists == &threes && max == maxima[2]) continue;
              for (const std::vector<SmithRow>& rows : *lists) {
                std::string name = item;
                for (const SmithRow& row : rows) {
                  name += " " + row.Fee + " at " + std::to_string(row.Percent) + " %";
                }
                SCOPED_TRACE(name);
                EXPECT_FALSE(ExpectExact(window, Problem(window, rows)).Bounded);
                if (HasFailure()) return;
              }
            }
          }
        }
      }
    }
  }
}

// The worked cases at the window's defaults (80 repairs): far too many schedules for brute
// force, so the answer is checked against the walk of the schedule found.
struct WorkedCase {
  const char* name;
  bool resale;
  std::vector<SmithRow> smiths;
  WalkMark lowest;
};

void PrintTo(const WorkedCase& c, std::ostream* os) { *os << c.name; }

class SmithSearchWorkedTest : public testing::TestWithParam<WorkedCase> {};

TEST_P(SmithSearchWorkedTest, AnswersAndItsScheduleShowsIt) {
  const WorkedCase& c = GetParam();
  const FakeWindow window = ItemWindow({}, c.resale);
  const SmithProblem problem = Problem(window, c.smiths);
  const SmithSchedule found = calc::FindCheapestSchedule(problem);
  EXPECT_EQ(found.Lowest, c.lowest);
  EXPECT_EQ(found.RepairNumbers, 79u);
  EXPECT_EQ(found.SearchedRepairs, 79u);
  EXPECT_FALSE(found.Bounded);
  ExpectScheduleOf(problem, found);

  // The chart of the schedule applied shows the same lowest cost.
  const auto walk = WalkOf(window, found.Ranges);
  ASSERT_TRUE(walk);
  EXPECT_EQ(walk->Lowest(), c.lowest);
  EXPECT_EQ(walk->States()[c.lowest.Repairs].Uses, found.Uses);
}

const SmithRow kDefaultSmith{"11776", 60, "", ""};

INSTANTIATE_TEST_SUITE_P(
    Defaults, SmithSearchWorkedTest,
    testing::Values(
        WorkedCase{"ThreeSmiths", false,
                   {kDefaultSmith, {"5000", 30, "", ""}, {"20000", 90, "", ""}}, {14, 260}},
        WorkedCase{"OneSmith", false, {kDefaultSmith}, {7, 279}},
        WorkedCase{"ResaleSellsAtOnce", true, {kDefaultSmith}, {0, 129}},
        // A smith whose fee alone passes 2^31 - 1 is never used and shortens nothing.
        WorkedCase{"SmithPastTheLimitChangesNothing", false,
                   {kDefaultSmith, {"2147483647", 90, "", ""}}, {7, 279}}),
    [](const testing::TestParamInfo<WorkedCase>& p) { return std::string(p.param.name); });

TEST(SmithSearch, ThreeSmithsTakeTheThirtyPercentOneFirst) {
  const FakeWindow window = ItemWindow({}, false);
  const SmithSchedule found = calc::FindCheapestSchedule(
      Problem(window, {kDefaultSmith, {"5000", 30, "", ""}, {"20000", 90, "", ""}}));
  ASSERT_FALSE(found.Ranges.empty());
  EXPECT_EQ(found.Ranges[0].From, 1u);
  EXPECT_GE(found.Ranges[0].To, 14u);
  EXPECT_EQ(found.Ranges[0].Fee, 5000u);
  EXPECT_EQ(found.Ranges[0].Percent, 30u);
  EXPECT_EQ(found.Uses, 80 + 24 + 23 + 23 + 23 + 22 + 22 + 22 + 21 + 21 + 21 + 21 + 20 + 20 + 20);
}

// The start state divides by its uses, as the calculation does.
TEST(SmithSearch, ZeroCurrentDurabilityFailsAsTheCalculationDoes) {
  const FakeWindow zero = ItemWindow({.current = "0"}, true);
  EXPECT_THROW(calc::FindCheapestSchedule(Problem(zero, {kDefaultSmith})), calc::ZeroDivideError);
  // Money less resale of 0 as well: 19136 spent, resale 19136 for a new item.
  const FakeWindow nothing = ItemWindow({.current = "0", .cost = "19136"}, true);
  EXPECT_THROW(calc::FindCheapestSchedule(Problem(nothing, {kDefaultSmith})),
               calc::InvalidOpError);
  const FakeWindow free = ItemWindow({.current = "0", .cost = "0"}, false);
  EXPECT_THROW(calc::FindCheapestSchedule(Problem(free, {kDefaultSmith})), calc::InvalidOpError);
}

// At the supported maximum the uses pass 2^31 - 1 after a few thousand repairs; the answer,
// within them, needs no bound. With one smith there is one schedule, so its walk is the brute
// force.
TEST(SmithSearch, AnswerWithinTheLimitAtTheSupportedMaximum) {
  const std::string max = std::to_string(calc::kMaxSupportedDurability);
  const FakeWindow window = ItemWindow({"1", max.c_str(), "1000000000", "19136", max.c_str()},
                                       false);
  const SmithProblem problem = Problem(window, {{"100", 90, "", ""}});
  const SmithSchedule found = calc::FindCheapestSchedule(problem);
  EXPECT_FALSE(found.Bounded);
  EXPECT_EQ(found.SearchedRepairs, calc::kMaxSupportedDurability - 1);
  EXPECT_EQ(found.RepairNumbers, calc::kMaxSupportedDurability - 1);
  ASSERT_EQ(found.Ranges,
            (std::vector<RepairRange>{{1, calc::kMaxSupportedDurability - 1, 100, 90}}));

  const auto walk = WalkOf(window, found.Ranges);
  ASSERT_TRUE(walk);
  const std::uint32_t counting = CountingRepairs(problem.Item, found.Ranges);
  EXPECT_EQ(found.Lowest, (WalkMark{1061, 1}));
  EXPECT_EQ(Cheapest(*walk, counting, true), found.Lowest);
  EXPECT_EQ(walk->States()[found.Lowest.Repairs].Uses, found.Uses);
  // The uses after the next repair pass 2^31 - 1, and the table's totals wrap.
  EXPECT_LT(walk->States()[counting + 1].Uses, 0);
}

}  // namespace
