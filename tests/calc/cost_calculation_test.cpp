#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/convert.h"
#include "calc/errors.h"
#include "calc/session.h"
#include "calculation_input.h"
#include "fake_window.h"

namespace {
using Strings = std::vector<std::string>;

// Spelled out, so that a changed text fails here.
const std::string kUnspecifiedRepairs = "Указаны параметры не для всех ремонтов!";

struct Result {
  int row;
  const char* uses;
  const char* cost;
};

struct CalcCase {
  const char* name;
  Item item;
  std::vector<Add> adds;
  bool resale;
  bool minimum;
  Strings totals;
  int rowCount;
  std::vector<Result> rows;  // some of the rows written, checked in columns 1 and 2
};

void PrintTo(const CalcCase& c, std::ostream* os) { *os << c.name; }

const std::vector<Add> kShiftedAdds = {{"1", "4", 50, "100"}, {"5", "9", 90, "300"}};
constexpr Item kShiftedItem{"10", "10", "1000", "19136", "10"};

class CostCalculationTest : public testing::TestWithParam<CalcCase> {
 protected:
  calc::Session calc;
  FakeWindow window;
};

TEST_P(CostCalculationTest, WritesEachStateAndTheTotals) {
  const CalcCase& c = GetParam();
  Prepare(calc, window, c.item, c.adds, c.resale, c.minimum);
  ASSERT_TRUE(window.messages.empty());

  window.StartCalculationClick(calc);

  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(window.Totals(), c.totals);
  EXPECT_EQ(calc.Table().RowCount(), c.rowCount);
  for (const Result& r : c.rows) {
    EXPECT_EQ(calc.Table().Cell(1, r.row), r.uses) << "row " << r.row;
    EXPECT_EQ(calc.Table().Cell(2, r.row), r.cost) << "row " << r.row;
  }
  // Nothing is written below the result.
  EXPECT_TRUE(calc.Table().IsCellEmpty(1, c.rowCount));
  EXPECT_TRUE(calc.Table().IsCellEmpty(2, c.rowCount));
}

// The model alone, with no window and no table, gives the same figures: the pure calculation
// of the same item under the same schedule and options.
TEST_P(CostCalculationTest, ThePureCalculationGivesTheSame) {
  const CalcCase& c = GetParam();
  const calc::Calculation got = calc::Calculate(ModelItem(c.item), ModelSchedule(c.item, c.adds),
                                                {c.resale, c.minimum});
  EXPECT_EQ(calc::TotalsTexts(got.Totals), (std::array<std::string, 3>{c.totals[0], c.totals[1],
                                                                      c.totals[2]}));
  // A state after each repair kept, from none to the result, in the rows but the last shown.
  ASSERT_EQ(got.Walk.size(), static_cast<std::size_t>(c.rowCount - 1));
  for (const Result& r : c.rows) {
    const calc::WalkState& state = got.Walk[static_cast<std::size_t>(r.row - 1)];
    EXPECT_EQ(calc::IntToStr(state.Uses), r.uses) << "row " << r.row;
    EXPECT_EQ(calc::IntToStr(state.PrimeCost), r.cost) << "row " << r.row;
  }
}

std::vector<Result> Rows(int first, const Strings& uses, const Strings& costs) {
  static std::vector<Strings> keep;  // the cases hold pointers into these texts
  keep.push_back(uses);
  keep.push_back(costs);
  const Strings& u = keep[keep.size() - 2];
  const Strings& k = keep.back();
  std::vector<Result> rows;
  for (std::size_t i = 0; i < u.size(); ++i) {
    rows.push_back({first + static_cast<int>(i), u[i].c_str(), k[i].c_str()});
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Walks, CostCalculationTest,
    testing::Values(
        // The first repair raises 129 to 175, so the start state is the result.
        CalcCase{"DefaultsStopAtOnce", {}, kDefaultAdds, true, true, {"0", "80", "129"}, 2,
                 {{1, "80", "129"}}},
        CalcCase{"DefaultsEveryRepair", {}, kDefaultAdds, true, false, {"79", "1992", "480"}, 81,
                 {{1, "80", "129"}, {2, "128", "175"}, {3, "175", "197"}, {4, "221", "210"},
                  {5, "267", "219"}, {76, "1985", "458"}, {77, "1988", "463"},
                  {78, "1990", "469"}, {79, "1991", "474"}, {80, "1992", "480"}}},
        // Ties (279 from repair 7 on) do not stop the walk; the rise to 280 does.
        CalcCase{"NoResaleStopsAtTheFirstRise", {}, kDefaultAdds, false, true,
                 {"11", "571", "279"}, 13,
                 Rows(1, {"80", "128", "175", "221", "267", "312", "357", "401", "444", "487",
                          "529", "571"},
                      {"369", "323", "303", "294", "287", "284", "281", "279", "279", "279",
                       "279", "279"})},
        CalcCase{"NoResaleEveryRepair", {}, kDefaultAdds, false, false, {"79", "1992", "482"}, 81,
                 {{80, "1992", "482"}}},
        // Repair 5 is done at the 90 % and fee 300 its own row shows.
        CalcCase{"EachRepairUsesItsOwnEntry", kShiftedItem, kShiftedAdds, false, false,
                 {"9", "41", "71"}, 11,
                 Rows(1, {"10", "15", "19", "23", "26", "31", "35", "38", "40", "41"},
                      {"101", "74", "64", "57", "54", "55", "58", "61", "66", "71"})},
        CalcCase{"OwnEntriesStopAtTheRise", kShiftedItem, kShiftedAdds, false, true,
                 {"4", "26", "54"}, 6, Rows(1, {"10", "15", "19", "23", "26"},
                                            {"101", "74", "64", "57", "54"})},
        // Repair 2 restores 10 % of 9: nothing, so the walk ends after repair 1.
        CalcCase{"SecondRepairRestoresNothing", kShiftedItem,
                 {{"1", "1", 90, "300"}, {"2", "9", 10, "10"}}, false, true, {"1", "19", "69"}, 3,
                 {{1, "10", "101"}, {2, "19", "69"}}},
        CalcCase{"FirstEntryRestoresNothing", {"5", "5", "1000", "600", "5"},
                 {{"1", "4", 10, "11776"}}, true, true, {"0", "5", "81"}, 2, {{1, "5", "81"}}},
        // The resale value of a one-use item sits at the quarter floor: 4784.
        CalcCase{"MaximumDurabilityOne", {"1", "1"}, {{"1", "1", 60, "11776"}}, true, true,
                 {"0", "1", "24657"}, 2, {{1, "1", "24657"}}},
        // trunc(-9136 / 80) is -114, toward zero.
        CalcCase{"NegativeCostOfOneUse", {.cost = "10000"}, kDefaultAdds, true, true,
                 {"0", "80", "-113"}, 2, {{1, "80", "-113"}}},
        // The worn item's start resale value is 19136 * 40 / 80 = 9568, not 19136.
        CalcCase{"WornItemResaleFollowsWear", {"40", "40", "29440", "19136", "80"},
                 {{"1", "39", 60, "11776"}}, true, true, {"0", "40", "497"}, 2,
                 {{1, "40", "497"}}},
        CalcCase{"WornItemEveryRepair", {"40", "40", "29440", "19136", "80"},
                 {{"1", "39", 60, "11776"}}, true, false, {"39", "516", "938"}, 41,
                 {{40, "516", "938"}}},
        // The uses of the supported maximum pass 2^31 and wrap; they are shown signed.
        CalcCase{"SupportedMaximumWrapsTheUses", {"1048559", "1048559", "29440", "19136", "1048559"},
                 {{"1", "1048558", 60, "11776"}}, true, false, {"1048558", "-868745145", "1"},
                 1'048'560, {{1, "1048559", "1"}, {1'048'559, "-868745145", "1"}}}),
    [](const testing::TestParamInfo<CalcCase>& p) { return std::string(p.param.name); });

TEST(CostCalculation, PreCheckNeedsEveryRepairNumber) {
  calc::Session calc;
  FakeWindow window;
  Prepare(calc, window, {}, {{"1", "40", 60, "11776"}}, true, true);
  const calc::WorkingValues before = calc.Values();
  window.enableLog.clear();

  window.StartCalculationClick(calc);

  EXPECT_EQ(window.messages, Strings{kUnspecifiedRepairs});
  EXPECT_EQ(calc.Values(), before);
  EXPECT_EQ(window.Totals(), (Strings{"0", "0", "0"}));
  EXPECT_TRUE(calc.Table().IsCellEmpty(1, 1));
  EXPECT_EQ(calc.Table().RowCount(), 81);
  EXPECT_TRUE(window.enableLog.empty());
}

struct GapCase {
  const char* name;
  std::vector<Add> adds;
  int row;  // of the first missing repair number: repair n sits in row n + 1
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }

class PreCheckGapTest : public testing::TestWithParam<GapCase> {};

// Repairs 1 to 79 of the defaults, with some never added: the calculation stops before it
// starts and names the row of the first one missing, the row the menu's search finds before.
TEST_P(PreCheckGapTest, MissingRepairNumberStopsTheCalculation) {
  calc::Session calc;
  FakeWindow window;
  Prepare(calc, window, {}, GetParam().adds, true, false);
  ASSERT_TRUE(window.messages.empty());
  EXPECT_EQ(calc.FirstMissingRepairRow(), static_cast<std::size_t>(GetParam().row));

  window.StartCalculationClick(calc);

  EXPECT_EQ(window.messages, Strings{kUnspecifiedRepairs});
  EXPECT_EQ(window.Totals(), (Strings{"0", "0", "0"}));
  EXPECT_TRUE(calc.Table().IsCellEmpty(1, 1));
  EXPECT_EQ(window.refusedRow, static_cast<std::size_t>(GetParam().row));
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, PreCheckGapTest,
    testing::Values(GapCase{"First", {{"2", "79", 60, "11776"}}, 2},
                    GapCase{"OneInTheMiddle",
                            {{"1", "39", 60, "11776"}, {"41", "79", 60, "11776"}}, 41},
                    GapCase{"SeveralInTheMiddle",
                            {{"1", "30", 60, "11776"}, {"36", "79", 60, "11776"}}, 32},
                    // Repair 79 of an 80-use item is the last one the schedule needs.
                    GapCase{"Last", {{"1", "78", 60, "11776"}}, 80}),
    [](const testing::TestParamInfo<GapCase>& p) { return std::string(p.param.name); });

// The pre-check counts the rows of the maximum durability the adds accepted, not a value
// read afresh from the field.
TEST(CostCalculation, PreCheckUsesTheMaximumTheAddsRead) {
  calc::Session calc;
  FakeWindow window;
  Prepare(calc, window, {}, {{"1", "40", 60, "11776"}}, true, true);
  window.texts[Control::StartMaxDurabilityEnter] = "41";
  window.StartCalculationClick(calc);
  EXPECT_EQ(window.messages, Strings{kUnspecifiedRepairs});
}

// A later calculation that finds every repair names no row.
TEST(CostCalculation, CompleteScheduleHasNoMissingRow) {
  calc::Session calc;
  FakeWindow window;
  Prepare(calc, window, {}, {{"1", "40", 60, "11776"}}, true, true);
  window.StartCalculationClick(calc);
  ASSERT_EQ(window.refusedRow, std::size_t{42});
  Prepare(calc, window, {}, {{"41", "79", 60, "11776"}}, true, true);
  EXPECT_EQ(calc.FirstMissingRepairRow(), std::nullopt);
  window.StartCalculationClick(calc);
  EXPECT_EQ(window.refusedRow, std::nullopt);
}

struct StartCase {
  const char* name;
  Item item;
  const char* cost;  // of one use, before the first repair
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartStateTest : public testing::TestWithParam<StartCase> {};

// Every repair of the item added, with resale taken into account; row 1 is the state before
// the first repair.
TEST_P(StartStateTest, CostOfOneUseBeforeAnyRepair) {
  calc::Session calc;
  FakeWindow window;
  const Item& item = GetParam().item;
  Prepare(calc, window, item, {{"1", item.max, 60, "11776"}}, true, true);
  window.StartCalculationClick(calc);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(calc.Table().Cell(1, 1), item.current);
  EXPECT_EQ(calc.Table().Cell(2, 1), GetParam().cost);
}

INSTANTIATE_TEST_SUITE_P(
    Items, StartStateTest,
    testing::Values(
        // 100000 * 30000 passes 2^31: formed in 32 bits it wraps, the quarter floor of 25000
        // takes over, and one use costs 100.
        StartCase{"ResaleProductInSixtyFourBits", {"30000", "30000", "3000000", "100000", "30000"},
                  "97"},
        // A quarter of 19138 is 4784, truncated.
        StartCase{"QuarterFloorTruncated", {"1", "1", "29440", "19138", "80"}, "24657"},
        // A quarter of -19138 is -4784, toward zero; rounded down it would be -4785.
        StartCase{"NegativeQuarterFloorTowardZero", {"1", "1", "29440", "-19138", "1"}, "34225"}),
    [](const testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

struct ZeroCase {
  const char* name;
  Item item;
  bool resale;
  std::string error;
};

void PrintTo(const ZeroCase& c, std::ostream* os) { *os << c.name; }

class ZeroDivisorTest : public testing::TestWithParam<ZeroCase> {};

TEST_P(ZeroDivisorTest, StopsAtTheDivisionAndLeavesTheEarlierResult) {
  calc::Session calc;
  FakeWindow window;
  const Item& item = GetParam().item;
  Prepare(calc, window, item, kDefaultAdds, GetParam().resale, true);
  window.StartCalculationClick(calc);
  const std::string uses = calc.Table().Cell(1, 1);
  const std::int32_t rows = calc.Table().RowCount();
  const Strings totals = window.Totals();
  const std::int32_t primeCost = calc.Values().PrimeCost;
  // The window locks the field once repairs are added; the core reads it at every run.
  window.texts[Control::StartCurrentDurabilityEnter] = "0";

  try {
    window.StartCalculationClick(calc);
    FAIL() << "the calculation succeeded";
  } catch (const calc::Error& e) {
    EXPECT_EQ(e.what(), GetParam().error);
  }
  EXPECT_EQ(calc.Table().Cell(1, 1), uses);
  EXPECT_EQ(calc.Table().RowCount(), rows);
  EXPECT_EQ(window.Totals(), totals);
  EXPECT_EQ(calc.Values().PrimeCost, primeCost);
  EXPECT_EQ(calc.Values().TotalCost, std::stoi(item.cost));  // the start state was set
  EXPECT_TRUE(window.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Divisions, ZeroDivisorTest,
    testing::Values(ZeroCase{"CurrentDurabilityZero", {}, true, "Floating point division by zero"},
                    ZeroCase{"CostEqualsResale", {.cost = "19136"}, true,
                             "Invalid floating point operation"},
                    ZeroCase{"NothingSpentNoResale", {.cost = "0"}, false,
                             "Invalid floating point operation"}),
    [](const testing::TestParamInfo<ZeroCase>& p) { return std::string(p.param.name); });

TEST(CostCalculation, FewerRowsAfterFurtherAddsLeaveNoOldResult) {
  calc::Session calc;
  FakeWindow window;
  Prepare(calc, window, {}, kDefaultAdds, false, true);
  window.StartCalculationClick(calc);
  ASSERT_EQ(calc.Table().RowCount(), 13);

  Prepare(calc, window, {}, {{"1", "3", 60, "50000"}}, false, true);
  window.StartCalculationClick(calc);

  EXPECT_EQ(window.Totals(), (Strings{"0", "80", "369"}));
  EXPECT_EQ(calc.Table().RowCount(), 2);
  for (int row = 2; row <= 80; ++row) {
    EXPECT_TRUE(calc.Table().IsCellEmpty(1, row) && calc.Table().IsCellEmpty(2, row)) << row;
  }
  EXPECT_TRUE(window.messages.empty());
}

TEST(CostCalculation, MoreRowsAfterFurtherAddsAreAllShown) {
  calc::Session calc;
  FakeWindow window;
  Prepare(calc, window, {}, kDefaultAdds, true, true);
  window.StartCalculationClick(calc);
  ASSERT_EQ(calc.Table().RowCount(), 2);

  Prepare(calc, window, {}, {{"1", "79", 60, "100"}}, true, true);
  window.StartCalculationClick(calc);

  EXPECT_EQ(window.Totals(), (Strings{"54", "1792", "16"}));
  EXPECT_EQ(calc.Table().RowCount(), 56);
  EXPECT_EQ(calc.Table().Cell(1, 55), "1792");
  EXPECT_EQ(calc.Table().Cell(2, 55), "16");
  EXPECT_TRUE(window.messages.empty());
}

class CountingObserver final : public calc::TableObserver {
 public:
  void TableChanged(const calc::TableChange&) noexcept override { ++count; }
  int count = 0;
};

TEST(CostCalculation, AnnouncesItsChangesOnce) {
  calc::Session calc;
  FakeWindow window;
  Prepare(calc, window, {}, kDefaultAdds, true, false);
  CountingObserver observer;
  calc.SetTableObserver(&observer);
  window.StartCalculationClick(calc);
  EXPECT_EQ(observer.count, 1);
  window.StartCalculationClick(calc);  // the same cells again: still announced once
  EXPECT_EQ(observer.count, 2);
  EXPECT_TRUE(window.messages.empty());
}

}  // namespace
