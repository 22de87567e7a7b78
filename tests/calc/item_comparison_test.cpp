#include "calc/item_comparison.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/convert.h"
#include "calc/cost_rules.h"
#include "calc/errors.h"
#include "calc/session.h"
#include "calc/walk_labels.h"
#include "calc/wrap_point.h"
#include "item_file_input.h"

namespace {

using calc::ComparedItem;
using calc::Comparison;
using calc::ItemFile;
using calc::ItemWorth;
using calc::SmithRow;

ItemFile FileOf(std::string name, calc::Item item, bool resale = true) {
  ItemFile file;
  file.Name = std::move(name);
  file.Item = item;
  file.Options = {resale, true};
  return file;
}

const std::vector<SmithRow> kThreeSmiths = {
    {"11776", 60, "", ""}, {"9000", 50, "", ""}, {"3000", 30, "1", "40"}};

// ---- The figures are those of "Подобрать" for the same item in the main window.

struct FiguresCase {
  const char* name;
  calc::Item item;
  bool resale;
  std::vector<SmithRow> smiths;
};

void PrintTo(const FiguresCase& c, std::ostream* os) { *os << c.name; }

const FiguresCase kFigures[] = {
    {"the defaults", {80, 80, 29440, 19136, 80}, true, kThreeSmiths},
    {"the defaults without resale", {80, 80, 29440, 19136, 80}, false, kThreeSmiths},
    {"a worn item", {30, 60, 12000, 19136, 80}, true, kThreeSmiths},
    {"the supported maximum", {1, calc::kMaxSupportedDurability, 2147473647, 0, calc::kMaxSupportedDurability},
     false, {{"3000", 60, "", ""}, {"4000", 70, "", ""}}},
    {"sold at once", {80, 80, 100, 0, 80}, false, {{"2000000000", 90, "", ""}}},
    {"no smiths", {80, 80, 29440, 19136, 80}, true, {}},
    {"a repair without a smith", {80, 100, 29440, 19136, 100}, true, {{"11776", 60, "1", "79"}}},
    {"a smith's row that does not convert", {80, 80, 29440, 19136, 80}, true, {{"1l", 60, "", ""}}},
    {"no uses left", {0, 80, 29440, 19136, 80}, true, kThreeSmiths},
    {"nothing left at all", {0, 80, 0, 0, 80}, false, kThreeSmiths},
};

class ComparisonFigures : public testing::TestWithParam<FiguresCase> {};

TEST_P(ComparisonFigures, AreThoseOfTheSmithsSearch) {
  const FiguresCase& c = GetParam();
  calc::Session session;
  session.Smiths() = c.smiths;
  const calc::Options options{c.resale, true};
  std::string refusal;
  try {
    refusal = session.FindCheapestSmiths(calc::TextsOf(c.item), options).Message;
  } catch (const calc::Error& error) {
    refusal = calc::ErrorReportText(error.Text());
  }
  const calc::ItemFigures figures = calc::FiguresOf(c.item, c.resale, c.smiths);
  EXPECT_EQ(figures.Refusal, refusal);
  ASSERT_EQ(figures.Found != nullptr, session.Found() != nullptr);
  if (!figures.Found) return;
  const calc::SmithSchedule& found = *session.Found();
  EXPECT_EQ(figures.Found->Lowest, found.Lowest);
  EXPECT_EQ(figures.Found->Uses, found.Uses);
  EXPECT_EQ(figures.Found->Bounded, found.Bounded);
  EXPECT_EQ(figures.Found->Ranges, found.Ranges);

  // The money spent is that of the walk of the found schedule at the lowest state, as the
  // calculation sums it in 32 bits: the state counts, so they are exact.
  calc::WorkingValues v = calc::StartState(c.item, {c.resale, false});
  std::optional<std::int32_t> spent;
  std::int64_t zero = 0;
  ASSERT_TRUE(calc::WalkCalculation(
      v, calc::Schedule(static_cast<std::int32_t>(c.item.MaxDurability), found.Ranges), false,
      [&](const calc::WorkingValues& state) {
        if (state.RecordedRepairs == found.Lowest.Repairs) spent = state.TotalCost;
      },
      &zero));
  ASSERT_TRUE(spent);
  EXPECT_EQ(figures.MoneySpent, *spent);

  // The chart's walk holds the lowest state, and nothing past the first wrapped one.
  const std::vector<calc::WalkState> walk = calc::TrueWalkOf(*figures.Found);
  ASSERT_GT(walk.size(), found.Lowest.Repairs);
  EXPECT_EQ(walk[found.Lowest.Repairs].PrimeCost, found.Lowest.PrimeCost);
  const std::optional<std::uint32_t> wrapped = calc::FirstWrappedState(
      v, calc::Schedule(static_cast<std::int32_t>(c.item.MaxDurability), found.Ranges));
  if (wrapped) {
    EXPECT_EQ(walk.size(), *wrapped);
  }
}

INSTANTIATE_TEST_SUITE_P(Items, ComparisonFigures, testing::ValuesIn(kFigures));

// ---- The ranking.

TEST(Comparison, RanksCheapestFirstAndRefusedLast) {
  Comparison comparison;
  const std::vector<SmithRow> smiths = {{"11776", 60, "1", "79"}};
  EXPECT_EQ(comparison.Add(FileOf("Дорогой", {80, 80, 90000, 19136, 80}), smiths), 1u);
  EXPECT_EQ(comparison.Add(FileOf("Без кузнеца", {80, 120, 29440, 19136, 120}), smiths), 2u);
  EXPECT_EQ(comparison.Add(FileOf("Меч", {80, 80, 29440, 19136, 80}), smiths), 3u);
  EXPECT_EQ(comparison.Add(FileOf("Меч-двойник", {80, 80, 29440, 19136, 80}), smiths), 4u);
  EXPECT_EQ(comparison.Add(FileOf("", {0, 80, 29440, 19136, 80}), smiths), 5u);
  std::vector<std::size_t> order;
  for (const ComparedItem* item : comparison.Ranked()) order.push_back(item->Number);
  EXPECT_EQ(order, (std::vector<std::size_t>{3, 4, 1, 2, 5}));
  EXPECT_EQ(comparison.Find(2)->Figures.Refusal, "Нет кузнеца для ремонта 80!");
  EXPECT_EQ(comparison.Find(5)->Figures.Refusal, "Floating point division by zero.");

  // A new list gives new figures; numbers stay, a removed one is not given again.
  const std::vector<SmithRow> more = {{"11776", 60, "", ""}};
  comparison.Recompute(more);
  EXPECT_EQ(comparison.Find(2)->Figures.Refusal, "");
  comparison.Remove(4);
  EXPECT_EQ(comparison.Find(4), nullptr);
  EXPECT_EQ(comparison.Add(FileOf("Новый", {80, 80, 1, 0, 80}), smiths), 6u);
}

// ---- What an item is worth.

// The cheapest battle's cost at each price, for an item and a list.
struct PricedItem {
  calc::SmithProblem problem;

  explicit PricedItem(const ItemFile& file, const std::vector<SmithRow>& smiths) {
    calc::SmithListReading reading =
        calc::ReadSmithList(calc::TextsOf(file.Item), file.Options.WithResale, smiths);
    EXPECT_EQ(reading.Message, "");
    problem = reading.Problem.value_or(calc::SmithProblem{});
  }
  calc::SmithSchedule At(std::int64_t price) {
    problem.Item.Cost = static_cast<std::int32_t>(price);
    return calc::FindCheapestSchedule(problem);
  }
};

// On small items and lists, every price from 0 up: the cost never falls, and the bisection
// finds the price that a scan of every price finds.
TEST(ItemWorth, BisectionFindsWhatAScanOfEveryPriceFinds) {
  std::mt19937 random(29);
  int compared = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const auto below = [&](std::uint32_t n) { return static_cast<std::uint32_t>(random() % n); };
    const std::uint32_t max = 2 + below(8);
    const std::uint32_t current = 1 + below(max);
    const bool resale = random() % 2 == 0;
    ItemFile chosen =
        FileOf("a", {current, max, 0, static_cast<std::int32_t>(below(400)), max + below(3)}, resale);
    std::vector<SmithRow> smiths;
    for (int i = 0, n = 1 + static_cast<int>(random() % 3); i < n; ++i) {
      smiths.push_back({std::to_string(below(300)), 10 * (1 + below(9)), "", ""});
    }
    const ItemFile other =
        FileOf("b", {1 + below(20), 20, static_cast<std::int32_t>(below(3000)), 0, 20}, false);
    Comparison comparison;
    comparison.Add(chosen, smiths);
    comparison.Add(other, smiths);
    const ItemWorth worth = calc::WorthOf(comparison, 1, smiths);
    if (worth.Answer == ItemWorth::Kind::Refused) continue;
    ASSERT_FALSE(worth.Bounded);

    PricedItem priced(chosen, smiths);
    constexpr std::int64_t kScanned = 4000;
    std::optional<std::int64_t> highest;
    std::int32_t last = INT32_MIN;
    for (std::int64_t price = 0; price <= kScanned; ++price) {
      const std::int32_t cost = priced.At(price).Lowest.PrimeCost;
      ASSERT_GE(cost, last) << "trial " << trial << " price " << price;
      last = cost;
      if (cost <= worth.OtherCost) highest = price;
    }
    // Beyond the prices scanned every one costs more: each use costs at least a share of it.
    ASSERT_GT(last, worth.OtherCost) << "trial " << trial;
    if (!highest) {
      EXPECT_EQ(worth.Answer, ItemWorth::Kind::None);
      EXPECT_EQ(worth.CostAtPrice, priced.At(0).Lowest.PrimeCost);
    } else {
      EXPECT_EQ(worth.Answer, ItemWorth::Kind::Price);
      EXPECT_EQ(worth.Price, *highest);
      EXPECT_LE(worth.CostAtPrice, worth.OtherCost);
      EXPECT_GT(worth.CostAbove, worth.OtherCost);
    }
    ++compared;
  }
  EXPECT_GT(compared, 200);
}

// Near the 32-bit limit: states stop counting as the price rises (the money passes 2^31 - 1),
// and the cost still never falls; up to the highest price searched, where the state before any
// repair holds its figures, and no further, since there its cost wraps.
TEST(ItemWorth, CostNeverFallsAsStatesStopCounting) {
  // After k repairs the money is the price and k fees of 1000: that state stops counting
  // once the price passes 2^31 - 1 - 1000 k, and the lowest moves to fewer repairs.
  const std::vector<SmithRow> smiths = {{"1000", 90, "", ""}};
  PricedItem priced(FileOf("a", {1, 10, 0, 0, 10}, false), smiths);
  const std::int64_t top = calc::HighestSearchedPrice({1, 10, 0, 0, 10}, false);
  std::int32_t last = INT32_MIN;
  std::uint32_t repairs = UINT32_MAX;
  int moves = 0;
  for (std::int64_t price = top - 12000; price <= top; ++price) {
    const calc::SmithSchedule found = priced.At(price);
    ASSERT_FALSE(found.Bounded) << price;
    ASSERT_GE(found.Lowest.PrimeCost, last) << price;
    if (found.Lowest.Repairs < repairs) ++moves;
    repairs = found.Lowest.Repairs;
    last = found.Lowest.PrimeCost;
  }
  EXPECT_GE(moves, 9);

  const calc::Item one{1, 10, 0, 0, 10};
  EXPECT_EQ(top, INT32_MAX - 1);
  calc::Item at = one;
  at.Cost = static_cast<std::int32_t>(top);
  EXPECT_EQ(calc::StartState(at, {false, false}).PrimeCost, INT32_MAX);
  at.Cost = static_cast<std::int32_t>(top + 1);
  EXPECT_EQ(calc::StartState(at, {false, false}).PrimeCost, INT32_MIN);  // wrapped
  EXPECT_EQ(calc::HighestSearchedPrice({2, 10, 0, 0, 10}, false), INT32_MAX);
  // A resale value takes its share off the money first.
  EXPECT_EQ(calc::HighestSearchedPrice({1, 10, 0, 19136, 10}, true), INT32_MAX);
  EXPECT_EQ(calc::HighestSearchedPrice({1, 10, 0, -400, 10}, true), INT32_MAX - 1 - 100);
}

// Where the search proves its answer only up to some repairs, the answer may stand above the
// true lowest, and a higher price whose answer is proved may cost less: the worth says so.
TEST(ItemWorth, BoundedAnswersAreNotProvedNeverToFall) {
  const std::vector<SmithRow> smiths = {
      {"872488150", 40, "", ""}, {"325904359", 40, "", ""}, {"468536699", 90, "", ""}};
  PricedItem priced(FileOf("a", {3, 3572, 0, 0, 3572}, false), smiths);
  const calc::SmithSchedule low = priced.At(675435755);
  const calc::SmithSchedule high = priced.At(702709515);
  EXPECT_TRUE(low.Bounded);
  EXPECT_FALSE(high.Bounded);
  EXPECT_GT(low.Lowest.PrimeCost, high.Lowest.PrimeCost);

  // The item of smiths_unproved: at its own price, and at the highest searched, the search
  // proves its answer only up to repair 2.
  const std::vector<SmithRow> near = {{"3000", 60, "", ""}, {"4000", 70, "", ""}};
  const calc::Item last{1, calc::kMaxSupportedDurability, 2147473647, 0, calc::kMaxSupportedDurability};
  Comparison comparison;
  comparison.Add(FileOf("a", last, false), near);
  comparison.Add(FileOf("b", {80, 80, 29440, 19136, 80}, false), near);
  ASSERT_TRUE(comparison.Find(1)->Figures.Found->Bounded);
  const ItemWorth worth = calc::WorthOf(comparison, 1, near);
  ASSERT_NE(worth.Answer, ItemWorth::Kind::Refused) << worth.Refusal;
  EXPECT_TRUE(worth.Bounded);
  EXPECT_NE(calc::WorthCheck(worth).find("цена не доказана"), std::string::npos);
}

TEST(ItemWorth, SaysWhatItFoundAndWhy) {
  const std::vector<SmithRow> smiths = {{"11776", 60, "", ""}};
  Comparison comparison;
  comparison.Add(FileOf("Топор", {80, 80, 40000, 19136, 80}), smiths);
  comparison.Add(FileOf("Меч", {80, 80, 29440, 19136, 80}), smiths);

  const ItemWorth axe = calc::WorthOf(comparison, 1, smiths);
  ASSERT_EQ(axe.Answer, ItemWorth::Kind::Price);
  EXPECT_EQ(axe.Other, 2u);
  // The same item at the same price costs the same: the highest price is at least its own.
  EXPECT_GE(axe.Price, 29440);
  EXPECT_EQ(calc::WorthVerdict(axe, comparison, 1),
            "«Топор» выгоден по цене не выше " + calc::ChartNumber(axe.Price) +
                ": бой с ним стоит не дороже, чем с «Меч» (" + calc::ChartNumber(axe.OtherCost) + ").");
  EXPECT_EQ(calc::WorthCheck(axe), "Проверка: при цене " + calc::ChartNumber(axe.Price) +
                                       " бой стоит " + calc::ChartNumber(axe.CostAtPrice) +
                                       ", при " + calc::ChartNumber(axe.Price + 1) + " — " +
                                       calc::ChartNumber(axe.CostAbove) + ".");

  // Nothing to compare with, and an item without figures.
  Comparison alone;
  alone.Add(FileOf("Меч", {80, 80, 29440, 19136, 80}), smiths);
  EXPECT_EQ(calc::WorthOf(alone, 1, smiths).Refusal,
            "Сравнивать не с чем: добавьте предмет, для которого кузнецы подобраны.");
  alone.Add(FileOf("Сломан", {0, 80, 29440, 19136, 80}), smiths);
  EXPECT_EQ(calc::WorthOf(alone, 2, smiths).Refusal, "Floating point division by zero.");
  EXPECT_EQ(calc::WorthOf(alone, 9, smiths).Refusal, "Нет предмета 9.");
}

TEST(ItemWorth, EvenForNothingOrAtAnyPrice) {
  const std::vector<SmithRow> smiths = {{"11776", 60, "", ""}};
  Comparison comparison;
  // Against an item that came with money on top, the sword is dearer even for nothing.
  comparison.Add(FileOf("Обломок", {2, 2, 0, 0, 2}, false), smiths);
  comparison.Add(FileOf("Меч", {80, 80, 29440, 19136, 80}), smiths);
  comparison.Add(FileOf("Дар", {80, 80, -2000000000, 0, 80}, false), smiths);
  const ItemWorth gift = calc::WorthOf(comparison, 2, smiths);
  ASSERT_EQ(gift.Answer, ItemWorth::Kind::None);
  EXPECT_EQ(gift.Other, 3u);
  EXPECT_EQ(calc::WorthVerdict(gift, comparison, 2),
            "«Меч» не выгоден даже даром: бой с ним дороже, чем с «Дар» (" +
                calc::ChartNumber(gift.OtherCost) + ").");
  EXPECT_EQ(calc::WorthCheck(gift),
            "Проверка: при цене 0 бой стоит " + calc::ChartNumber(gift.CostAtPrice) + ".");

  // Against a golden one, the sword is never dearer, up to the highest price searched.
  Comparison costly;
  costly.Add(FileOf("Меч", {80, 80, 29440, 19136, 80}), smiths);
  costly.Add(FileOf("Золотой", {80, 80, INT32_MAX, 0, 80}, false), smiths);
  costly.Recompute(smiths);
  const ItemWorth sword = calc::WorthOf(costly, 1, smiths);
  ASSERT_EQ(sword.Answer, ItemWorth::Kind::Any);
  EXPECT_EQ(sword.Price, INT32_MAX);
  EXPECT_EQ(calc::WorthCheck(sword), "Проверка: при цене " + calc::ChartNumber(INT32_MAX) + " бой стоит " +
                                         calc::ChartNumber(sword.CostAtPrice) +
                                         "; дороже цена не помещается в 32 бита.");
}

}  // namespace
