#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "calc/session.h"
#include "calc/cost_walk.h"
#include "calc/errors.h"
#include "calc/minimum_search.h"
#include "calc/smith_search.h"
#include "smith_input.h"

namespace {
using calc::RepairRange;
using calc::SmithRow;
using calc::SmithSchedule;

const std::string kItemChanged = "Предмет изменился после подбора: подберите кузнецов заново!";

// Everything of the main window and the core that Clear all and the adds touch.
void ExpectSameMainWindow(const calc::Session& got, const FakeWindow& gotWindow,
                          const calc::Session& want, const FakeWindow& wantWindow) {
  EXPECT_EQ(got.Values(), want.Values());
  ASSERT_EQ(got.Repairs().Length(), want.Repairs().Length());
  for (std::int32_t i = 0; i < got.Repairs().Length(); ++i) {
    const auto index = static_cast<std::size_t>(i);
    ASSERT_EQ(got.Repairs()[index].Percent, want.Repairs()[index].Percent) << "entry " << i;
    ASSERT_EQ(got.Repairs()[index].Fee, want.Repairs()[index].Fee) << "entry " << i;
  }
  EXPECT_EQ(got.Table().RowCount(), want.Table().RowCount());
  const std::int32_t rows = std::max(got.Repairs().Length(), 100) + 3;
  for (std::int32_t row = 0; row < rows; ++row) {
    for (std::int32_t col = 0; col < calc::ResultTable::kColumns; ++col) {
      ASSERT_EQ(got.Table().Cell(col, row), want.Table().Cell(col, row)) << col << ", " << row;
    }
  }
  // The same walk; a copy of a calculator finishes its own when asked, so by what it holds.
  const auto gotWalk = got.Walk();
  const auto wantWalk = want.Walk();
  ASSERT_EQ(gotWalk == nullptr, wantWalk == nullptr);
  if (gotWalk != nullptr) {
    EXPECT_TRUE(std::ranges::equal(gotWalk->States(), wantWalk->States()));
    EXPECT_EQ(gotWalk->Result(), wantWalk->Result());
    EXPECT_EQ(gotWalk->Lowest(), wantWalk->Lowest());
  }
  EXPECT_EQ(gotWindow.texts, wantWindow.texts);
  EXPECT_EQ(gotWindow.enabled, wantWindow.enabled);
  EXPECT_EQ(gotWindow.checked, wantWindow.checked);
  EXPECT_EQ(gotWindow.percentIndex, wantWindow.percentIndex);
  EXPECT_EQ(gotWindow.messages, wantWindow.messages);
}

struct ApplyCase {
  const char* name;
  Item item;
  bool resale;
  std::vector<SmithRow> smiths;
};

void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

class ScheduleApplyTest : public testing::TestWithParam<ApplyCase> {
 protected:
  // Two main windows with the item and an earlier schedule, calculated, for clearing to forget.
  void SetUp() override {
    const ApplyCase& c = GetParam();
    window = ItemWindow(c.item, c.resale);
    window.checked[Control::UseMinimumSearch] = true;
    window.Range("1", c.item.max);
    window.texts[Control::SmithFeeEnter] = "11776";
    window.AddRepairsClick(applied);
    window.Range("1", "1");
    window.Percent(30);
    window.AddRepairsClick(applied);
    window.StartCalculationClick(applied);
    ASSERT_TRUE(window.messages.empty());
    added = applied;
    addedWindow = window;
    found = calc::FindCheapestSchedule(Problem(window, c.smiths));
  }

  calc::Session applied;
  FakeWindow window;
  calc::Session added;
  FakeWindow addedWindow;
  SmithSchedule found;
};

TEST_P(ScheduleApplyTest, DoesWhatClearAllAndOneAddPerRangeDo) {
  EXPECT_EQ(window.ApplySmithSchedule(applied, found), "");
  addedWindow.ClearResultClick(added);
  AddRanges(added, addedWindow, found.Ranges);
  ExpectSameMainWindow(applied, window, added, addedWindow);
}

// Calculated afterwards with minimum search off, the schedule shows the search's answer.
TEST_P(ScheduleApplyTest, ThenTheWholeWalkShowsTheAnswer) {
  ASSERT_EQ(window.ApplySmithSchedule(applied, found), "");
  window.checked[Control::UseMinimumSearch] = false;
  window.StartCalculationClick(applied);
  ASSERT_TRUE(applied.Walk());
  EXPECT_EQ(applied.Walk()->Lowest(), found.Lowest);
  EXPECT_EQ(applied.Walk()->States()[found.Lowest.Repairs].Uses, found.Uses);
}

// With minimum search on, the calculation shows what the smiths' window says it will.
TEST_P(ScheduleApplyTest, MinimumSearchShowsWhatTheWindowSays) {
  ASSERT_EQ(window.ApplySmithSchedule(applied, found), "");
  if (found.Ranges.empty()) return;
  const std::optional<calc::WalkMark> said = calc::MinimumSearchResult(found);
  ASSERT_TRUE(said);
  window.checked[Control::UseMinimumSearch] = true;
  window.StartCalculationClick(applied);
  EXPECT_EQ(*said, (calc::WalkMark{applied.Values().RecordedRepairs,
                                   applied.Values().RecordedPrimeCost}));
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, ScheduleApplyTest,
    testing::Values(
        ApplyCase{"ThreeSmiths", {}, false,
                  {{"11776", 60, "", ""}, {"5000", 30, "", ""}, {"20000", 90, "", ""}}},
        ApplyCase{"SellNow", {}, true, {{"11776", 60, "", ""}}},
        ApplyCase{"AvailabilityRanges", {"8", "8", "2944", "1913", "10"}, true,
                  {{"300", 50, "1", "3"}, {"800", 90, "2", "7"}, {"100", 20, "4", "8"}}},
        // A fee of 2^31 or more goes back into the fee field as the negative text it came from.
        ApplyCase{"FeeAboveTwoToTheThirtyOne", {"8", "8", "-2147483648", "0", "8"}, false,
                  {{"-1", 50, "", ""}, {"3", 90, "", ""}}},
        ApplyCase{"NoRepairAtMaximumOne", {"1", "1", "100", "50", "1"}, true, {{"5", 50, "", ""}}},
        // Only a dear smith for the first repair: the cost rises there, then falls below the
        // start's.
        ApplyCase{"RiseBeforeTheAnswer", {}, false,
                  {{"20000", 10, "1", "1"}, {"5000", 30, "2", "80"}}}),
    [](const testing::TestParamInfo<ApplyCase>& p) { return std::string(p.param.name); });

// Smiths changing repair by repair: one range per repair, each through the add's own loop.
// The last fee, 2^31 or more, goes into the fee field as the negative text that gives it.
TEST(ScheduleApply, AlternatingSmithsAsOneAddEach) {
  const FakeWindow item = ItemWindow({}, true);
  SmithSchedule schedule;
  schedule.Item = Problem(item, {{"1", 10, "", ""}}).Item;
  schedule.WithResale = true;
  for (std::uint32_t n = 1; n <= 79; ++n) {
    schedule.Ranges.push_back(n % 2 == 1 ? RepairRange{n, n, 3'000'000'000u, 20}
                                         : RepairRange{n, n, 250, 80});
  }
  calc::Session applied;
  FakeWindow window = item;
  EXPECT_EQ(window.ApplySmithSchedule(applied, schedule), "");
  calc::Session added;
  FakeWindow addedWindow = item;
  addedWindow.ClearResultClick(added);
  AddRanges(added, addedWindow, schedule.Ranges);
  ExpectSameMainWindow(applied, window, added, addedWindow);
  EXPECT_EQ(window.texts[Control::RepairsFromEnter], "79");
  EXPECT_EQ(window.texts[Control::SmithFeeEnter], "-1294967296");
  EXPECT_EQ(window.percentIndex, 1);
}

// A first rise before the answer stops minimum search there: at the start state.
TEST(ScheduleApply, MinimumSearchStopsAtAFirstRiseBeforeTheAnswer) {
  const FakeWindow window = ItemWindow({}, false);
  const SmithSchedule found =
      calc::FindCheapestSchedule(Problem(window, {{"20000", 10, "1", "1"}, {"5000", 30, "2", "80"}}));
  ASSERT_GT(found.Lowest.Repairs, 1u);
  const std::optional<calc::WalkMark> said = calc::MinimumSearchResult(found);
  ASSERT_TRUE(said);
  EXPECT_EQ(said->Repairs, 0u);
  EXPECT_EQ(said->PrimeCost, 369);  // 29440 / 80 + 1
}

// Uses that wrap to exactly 2^32 end the calculation with a zero divisor; the window then
// cannot say where it stops.
TEST(ScheduleApply, NoStopToSayWhenTheCalculationFails) {
  const FakeWindow item = ItemWindow({"143863", "200000", "29440", "19136", "200000"}, false);
  SmithSchedule schedule;
  schedule.Item = Problem(item, {{"11776", 60, "", ""}}).Item;
  schedule.Ranges = {{1, 199'999, 11776, 60}};
  EXPECT_EQ(calc::MinimumSearchResult(schedule), std::nullopt);
  calc::Session applied;
  FakeWindow window = item;
  window.checked[Control::UseMinimumSearch] = true;
  ASSERT_EQ(window.ApplySmithSchedule(applied, schedule), "");
  EXPECT_THROW(window.StartCalculationClick(applied), calc::Error);
}

struct ChangeCase {
  const char* name;
  Control field;
  std::string text;  // empty: the resale check box is flipped instead
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ScheduleApplyItemChangedTest : public testing::TestWithParam<ChangeCase> {};

// A schedule found for another item is not applied: nothing changes, and the window asks for
// a new search.
TEST_P(ScheduleApplyItemChangedTest, ChangesNothing) {
  FakeWindow window = ItemWindow({}, false);
  const SmithSchedule found = calc::FindCheapestSchedule(Problem(window, {{"11776", 60, "", ""}}));
  calc::Session calc;
  window.AddRepairsClick(calc);
  window.StartCalculationClick(calc);
  if (GetParam().text.empty()) {
    window.checked[Control::UseSellingLabel] = true;
  } else {
    window.texts[GetParam().field] = GetParam().text;
  }
  const calc::Session before = calc;
  const FakeWindow windowBefore = window;

  EXPECT_EQ(window.ApplySmithSchedule(calc, found), kItemChanged);
  ExpectSameMainWindow(calc, window, before, windowBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ScheduleApplyItemChangedTest,
    testing::Values(ChangeCase{"Cost", Control::StartCostEnter, "29441"},
                    ChangeCase{"CurrentDurability", Control::StartCurrentDurabilityEnter, "79"},
                    ChangeCase{"NewMax", Control::NewMaxDurabilityEnter, "81"},
                    ChangeCase{"NotANumber", Control::StartMaxDurabilityEnter, "восемьдесят"},
                    ChangeCase{"ResaleTicked", Control::StartCostEnter, ""}),
    [](const testing::TestParamInfo<ChangeCase>& p) { return std::string(p.param.name); });

// Another text of the same number is the same item.
TEST(ScheduleApply, SameItemInOtherTexts) {
  FakeWindow window = ItemWindow({}, false);
  const SmithSchedule found = calc::FindCheapestSchedule(Problem(window, {{"11776", 60, "", ""}}));
  window.texts[Control::StartCostEnter] = " +029440";
  window.texts[Control::StartMaxDurabilityEnter] = "$50";
  calc::Session calc;
  EXPECT_EQ(window.ApplySmithSchedule(calc, found), "");
  EXPECT_EQ(calc.Table().Cell(0, 80), "79");
}

}  // namespace
