// The big steps when memory is short: each fails with OutOfMemoryError before it changes
// anything, and works once memory is there again.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "calc/session.h"
#include "calc/errors.h"
#include "calc/memory_room.h"
#include "calc/schedule.h"
#include "calc/smith_search.h"
#include "address_space_limit.h"
#include "fake_window.h"

#if TOLVENAR_LIMITS_WORK
namespace {
using test_support::AddressSpaceLimit;

constexpr std::int64_t kMiB = AddressSpaceLimit::kMiB;

// What a failed step must leave as it was.
struct Seen {
  std::map<Control, std::string> texts;
  std::map<Control, bool> enabled;
  std::int32_t rows;
  std::int32_t scheduled;
  std::vector<std::string> lastRow;

  bool operator==(const Seen&) const = default;
};

class LowMemoryTest : public testing::Test {
 protected:
  void SetUp() override { window.WholeRangeOfANewItem(calc::kMaxSupportedDurability); }

  Seen Now() const {
    std::vector<std::string> last;
    for (int col = 0; col < 5; ++col) {
      last.push_back(calc.Table().Cell(col, calc.Table().RowCount() - 1));
    }
    return {window.texts, window.enabled, calc.Table().RowCount(), calc.Repairs().Length(), last};
  }

  calc::Session calc;
  FakeWindow window;
};

// The first add of the largest item keeps its rows as the range, and leaves room for the
// toolkit's header sections, 16 MB beside the 16 MB of headroom.
TEST_F(LowMemoryTest, FirstAddWithoutRoomChangesNothing) {
  const Seen before = Now();
  for (const std::int64_t spare : {4 * kMiB, 24 * kMiB, 30 * kMiB}) {
    AddressSpaceLimit limit(spare);
    EXPECT_THROW(window.AddRepairsClick(calc), calc::OutOfMemoryError) << spare / kMiB << " MB";
    EXPECT_EQ(Now(), before) << spare / kMiB << " MB";  // the range's end not even cut back
  }
  window.AddRepairsClick(calc);
  EXPECT_EQ(calc.Table().RowCount(), 1048560);
  EXPECT_EQ(calc.Table().Cell(0, 1048559), "1048558");
}

// The toolkit's headroom grows with the rows a step adds to the grid: its header sections
// take 16 bytes a row, 16 MB for the largest item, beyond the 16 MB it needs anyway.
TEST(ToolkitHeadroomTest, CountsEachNewRowOfTheGrid) {
  const std::int64_t rows = calc::kMaxSupportedDurability;
  AddressSpaceLimit limit(24 * kMiB);
  EXPECT_TRUE(calc::HasToolkitHeadroom(0));
  EXPECT_FALSE(calc::HasToolkitHeadroom(rows));
  EXPECT_THROW(calc::RequireToolkitHeadroom(rows), calc::OutOfMemoryError);
}

TEST_F(LowMemoryTest, CalculationWithoutHeadroomChangesNothing) {
  window.AddRepairsClick(calc);
  const Seen before = Now();
  {
    AddressSpaceLimit limit(8 * kMiB);
    EXPECT_THROW(window.StartCalculationClick(calc), calc::OutOfMemoryError);
  }
  EXPECT_EQ(Now(), before);
  window.StartCalculationClick(calc);
  EXPECT_EQ(window.texts[Control::RepairingsAllShow], "1048558");
}

// The walk takes 8 MB when first asked for; without them it is reported and kept, so that a
// later request finishes it. An add meanwhile leaves it to finish later: it is computed from
// the calculation's own start and schedule, whatever the table holds by then.
TEST_F(LowMemoryTest, WalkWithoutRoomIsReportedAndKept) {
  window.AddRepairsClick(calc);
  window.StartCalculationClick(calc);
  {
    AddressSpaceLimit limit(16 * kMiB);
    EXPECT_THROW(calc.Walk(), calc::OutOfMemoryError);
  }
  const auto walk = calc.Walk();
  ASSERT_TRUE(walk);
  EXPECT_EQ(walk->States().size(), 1048559u);

  window.StartCalculationClick(calc);
  const std::string uses = window.texts[Control::DurabilitiesAllShow];
  window.Range("1", "1");
  window.texts[Control::SmithFeeEnter] = "2000000000";
  {
    AddressSpaceLimit limit(17 * kMiB);
    window.AddRepairsClick(calc);
  }
  EXPECT_TRUE(window.messages.empty());
  ASSERT_TRUE(calc.Walk());
  EXPECT_EQ(calc.Walk()->States().size(), 1048559u);
  EXPECT_EQ(std::to_string(calc.Walk()->States().back().Uses), uses);
}

// "Перенести в расписание" takes the room for the new schedule and its table before it clears
// the earlier one: short of it, the earlier result stays as it was.
TEST_F(LowMemoryTest, HandOverWithoutRoomKeepsTheEarlierResult) {
  window.AddRepairsClick(calc);
  window.StartCalculationClick(calc);
  const Seen before = Now();
  const std::vector<std::string> totals = window.Totals();
  const std::uint32_t max = calc::kMaxSupportedDurability;
  calc::SmithSchedule found;
  found.Item = {max, max, 29440, 19136, max};
  found.WithResale = true;
  found.Ranges = {{1, max - 1, 5000, 30}};
  {
    AddressSpaceLimit limit(24 * kMiB);
    EXPECT_THROW(window.ApplySmithSchedule(calc, found), calc::OutOfMemoryError);
  }
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(window.Totals(), totals);
  EXPECT_EQ(calc.Table().Cell(4, 2), "11776");
  EXPECT_FALSE(calc.Table().IsCellEmpty(2, 1048559));
  EXPECT_EQ(window.ApplySmithSchedule(calc, found), "");
  EXPECT_EQ(calc.Table().Cell(4, 2), "5000");
}

}  // namespace
#endif
