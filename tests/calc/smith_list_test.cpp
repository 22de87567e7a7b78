#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "calc/errors.h"
#include "calc/smith_list.h"
#include "smith_input.h"

namespace {
using calc::SmithRow;

// The messages as the user reads them, spelled out so that a changed text fails here.
const std::string kStartAboveMax = "Стартовая прочность больше максимальной!";
const std::string kBadRange = "Неправильно указаны границы интервала ремонтов!";
const std::string kBadNumbers = "Возможно, неправильно указаны числа!";
const std::string kNoSmiths = "Не указано ни одного кузнеца!";

const SmithRow kEvery{"11776", 60, "", ""};

// The same for a cell of the list that does not convert: the row as the list numbers it.
std::string BadCell(int row, const char* column) {
  return kBadNumbers + " Строка " + std::to_string(row) + ", столбец «" + column + "».";
}

struct ListCase {
  const char* name;
  std::vector<std::pair<Control, std::string>> item;  // main window fields that differ
  std::vector<SmithRow> rows;
  std::string message;
  std::optional<std::size_t> row;
  std::optional<calc::SmithColumn> column = {};
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class SmithListRejectTest : public testing::TestWithParam<ListCase> {};

TEST_P(SmithListRejectTest, ShowsTheFirstCheckThatRejects) {
  const ListCase& c = GetParam();
  FakeWindow window;
  for (const auto& [control, text] : c.item) window.texts[control] = text;
  const FakeWindow before = window;

  const calc::SmithListReading reading = calc::ReadSmithList(window.ItemTexts(), window.Options().WithResale, c.rows);

  EXPECT_EQ(reading.Message, c.message);
  EXPECT_EQ(reading.Row, c.row);
  EXPECT_EQ(reading.Column, c.column);
  EXPECT_FALSE(reading.Problem);
  // The window only read: no box, no text, no enabled state.
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(window.texts, before.texts);
  EXPECT_TRUE(window.enableLog.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Checks, SmithListRejectTest,
    testing::Values(
        // 1. The item, before the list is looked at.
        ListCase{"ItemNotANumber", {{Control::StartCostEnter, "1,5"}}, {}, kBadNumbers, {}},
        ListCase{"NewMaxNotANumberWhateverResale", {{Control::NewMaxDurabilityEnter, "8O"}},
                 {kEvery}, kBadNumbers, {}},
        ListCase{"CurrentAboveMax", {{Control::StartCurrentDurabilityEnter, "81"}}, {},
                 kStartAboveMax, {}},
        ListCase{"MaxAboveNewMax", {{Control::NewMaxDurabilityEnter, "79"}}, {{"x", 60, "", ""}},
                 kStartAboveMax, {}},
        ListCase{"NegativeCurrentIsHuge", {{Control::StartCurrentDurabilityEnter, "-1"}},
                 {kEvery}, kStartAboveMax, {}},
        // 2. The empty list.
        ListCase{"EmptyList", {}, {}, kNoSmiths, {}},
        ListCase{"EmptyListAtMaximumZero",
                 {{Control::StartCurrentDurabilityEnter, "0"}, {Control::StartMaxDurabilityEnter, "0"}},
                 {}, kNoSmiths, {}},
        // 3. Each row from the top, the conversions before the range.
        ListCase{"FeeNotANumber", {}, {{"11 776", 60, "", ""}}, BadCell(1, "За ремонт"), 0,
                 calc::SmithColumn::Fee},
        ListCase{"FeeOverflows", {}, {{"4294967295", 60, "", ""}}, BadCell(1, "За ремонт"), 0,
                 calc::SmithColumn::Fee},
        ListCase{"OneBlankBound", {}, {{"100", 60, "1", ""}}, BadCell(1, "по"), 0,
                 calc::SmithColumn::To},
        ListCase{"OtherBlankBound", {}, {{"100", 60, " ", "79"}}, BadCell(1, "Ремонты с"), 0,
                 calc::SmithColumn::From},
        ListCase{"PercentNotListed", {}, {{"100", 35, "", ""}}, BadCell(1, "%Ремонта"), 0,
                 calc::SmithColumn::Percent},
        ListCase{"PercentZero", {}, {{"100", 0, "", ""}}, BadCell(1, "%Ремонта"), 0,
                 calc::SmithColumn::Percent},
        // The cells in the order of the columns: the fee before the percent before the range.
        ListCase{"FeeBeforePercent", {}, {{"x y", 0, "z", ""}}, BadCell(1, "За ремонт"), 0,
                 calc::SmithColumn::Fee},
        ListCase{"PercentBeforeRange", {}, {{"1", 0, "z", ""}}, BadCell(1, "%Ремонта"), 0,
                 calc::SmithColumn::Percent},
        ListCase{"RangeFromZero", {}, {{"100", 60, "0", "5"}}, kBadRange, 0},
        ListCase{"RangeBackwards", {}, {{"100", 60, "5", "4"}}, kBadRange, 0},
        ListCase{"RangePastMax", {}, {{"100", 60, "1", "81"}}, kBadRange, 0},
        ListCase{"NegativeTo", {}, {{"100", 60, "1", "-1"}}, kBadRange, 0},
        ListCase{"EveryRepairAtMaximumZero",
                 {{Control::StartCurrentDurabilityEnter, "0"}, {Control::StartMaxDurabilityEnter, "0"}},
                 {kEvery}, kBadRange, 0},
        ListCase{"TopRowFirst", {}, {kEvery, {"100", 60, "0", "5"}, {"x", 60, "", ""}}, kBadRange,
                 1},
        ListCase{"RowsBeforeCoverage", {}, {{"100", 60, "2", "79"}, {"x", 60, "", ""}},
                 BadCell(2, "За ремонт"), 1, calc::SmithColumn::Fee},
        // 4. Coverage: the first repair number no row covers.
        ListCase{"FirstRepairUncovered", {}, {{"100", 60, "2", "79"}}, "Нет кузнеца для ремонта 1!",
                 {}},
        ListCase{"GapBetweenRows", {}, {{"100", 60, "50", "79"}, {"5", 30, "1", "40"}, {"7", 30, "42", "60"}},
                 "Нет кузнеца для ремонта 41!", {}},
        ListCase{"LastRepairUncovered", {}, {{"100", 60, "1", "78"}}, "Нет кузнеца для ремонта 79!",
                 {}},
        // The range 80 to 80 is lowered to 80 to 79, which covers nothing.
        ListCase{"LoweredToNothing", {}, {{"100", 60, "1", "78"}, {"1", 10, "80", "80"}},
                 "Нет кузнеца для ремонта 79!", {}}),
    [](const testing::TestParamInfo<ListCase>& p) { return std::string(p.param.name); });

// An item above the supported maximum gets the add's error, before the list is looked at.
TEST(SmithList, ItemAboveTheSupportedMaximumFailsAsAddingDoes) {
  const std::string above = std::to_string(calc::kMaxSupportedDurability + 1);
  for (const std::string& max : {above, std::string("-1")}) {
    FakeWindow window;
    window.texts[Control::StartMaxDurabilityEnter] = max;
    window.texts[Control::NewMaxDurabilityEnter] = max;
    EXPECT_THROW(calc::ReadSmithList(window.ItemTexts(), window.Options().WithResale, {}), calc::RangeError) << max;

    // The add itself, for comparison.
    calc::Session calc;
    window.texts[Control::RepairsToEnter] = max;
    EXPECT_THROW(window.AddRepairsClick(calc), calc::RangeError) << max;
  }
}

TEST(SmithList, ReadsTheItemAndEachRowAsAddingDoes) {
  FakeWindow window;
  window.texts[Control::StartCostEnter] = "-5";
  window.texts[Control::StartSellingPriceEnter] = "$10";
  window.texts[Control::SmithFeeEnter] = "not read";
  window.Range("not", "read");
  window.checked[Control::UseSellingLabel] = false;

  const std::vector<SmithRow> rows = {
      {"-1", 10, "", ""},        // every repair; the fee's bits, as adding stores them
      {" +$1F", 90, "1", "80"},  // "по" at the maximum is lowered to 79
      {"7", 50, "   ", ""},      // blanks only: every repair
      {"0", 30, "80", "80"},     // lowered to 80 to 79: no repair
  };
  const calc::SmithListReading reading = calc::ReadSmithList(window.ItemTexts(), window.Options().WithResale, rows);
  ASSERT_EQ(reading.Message, "");
  ASSERT_TRUE(reading.Problem);
  const calc::SmithProblem& problem = *reading.Problem;
  EXPECT_EQ(problem.Item, (calc::Item{80, 80, -5, 16, 80}));
  EXPECT_FALSE(problem.WithResale);
  ASSERT_EQ(problem.Smiths.size(), 4u);
  const auto expect = [&](std::size_t i, calc::Smith smith) {
    const calc::Smith& got = problem.Smiths[i];
    EXPECT_EQ(got.Row, smith.Row);
    EXPECT_EQ(got.Fee, smith.Fee) << i;
    EXPECT_EQ(got.Percent, smith.Percent) << i;
    EXPECT_EQ(got.From, smith.From) << i;
    EXPECT_EQ(got.To, smith.To) << i;
  };
  expect(0, {0, 4294967295u, 10, 1, 79});
  expect(1, {1, 31, 90, 1, 79});
  expect(2, {2, 7, 50, 1, 79});
  expect(3, {3, 0, 30, 80, 79});
}

// At maximum durability 1 there is no repair number: any valid row passes, and nothing needs
// covering.
TEST(SmithList, MaximumOneNeedsNoRepairCovered) {
  FakeWindow window;
  window.texts[Control::StartCurrentDurabilityEnter] = "1";
  window.texts[Control::StartMaxDurabilityEnter] = "1";
  const std::vector<SmithRow> rows = {{"5", 50, "1", "1"}, {"6", 60, "", ""}};
  const calc::SmithListReading reading = calc::ReadSmithList(window.ItemTexts(), window.Options().WithResale, rows);
  EXPECT_EQ(reading.Message, "");
  ASSERT_TRUE(reading.Problem);
  EXPECT_EQ(reading.Problem->Smiths[0].To, 0u);
  EXPECT_EQ(reading.Problem->Smiths[1].To, 0u);
}

// "Добавить" takes the form's fee as it stands and its percent, for every repair; no percent
// chosen (or one the list lacks) gives the list's default.
TEST(SmithList, NewRowTakesTheFormsFeeAndPercent) {
  const struct {
    std::uint32_t percent;
    std::uint32_t taken;
  } cases[] = {{10, 10}, {90, 90}, {0, 60}, {55, 60}, {100, 60}};
  for (const auto& c : cases) {
    const calc::SmithRow row = calc::NewSmithRow({" -7 ", c.percent, "3", "9"});
    EXPECT_EQ(row.Fee, " -7 ") << c.percent;
    EXPECT_EQ(row.Percent, c.taken) << c.percent;
    EXPECT_EQ(row.From, "") << c.percent;
    EXPECT_EQ(row.To, "") << c.percent;
  }
  EXPECT_THROW(calc::NewSmithRow({std::nullopt, 60, "1", "79"}), calc::OutOfMemoryError);
}

}  // namespace
