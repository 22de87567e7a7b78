/*
 * Checks that a schedule refuses unsupported lengths, holds the largest supported one, and keeps
 * its ranges right under overlapping adds and copying. Repairs are numbered from 1 but indexed
 * from 0, so repair n is read as schedule[n - 1]. The add cases compare three views of the same
 * content, namely the range list, the index operator and a cursor, with expectations built
 * independently of the class.
 */
#include "calc/schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "calc/errors.h"

namespace {

using calc::RepairRange;
using calc::RepairStep;
using calc::Schedule;

// The parameter is 64 bits wide so that 4294967295 and 2147483648 can be listed as they are before
// being narrowed.
class ScheduleLengthTest : public testing::TestWithParam<std::int64_t> {};

TEST_P(ScheduleLengthTest, FailsWithRangeError) {
  try {
    // Narrowing through the unsigned type keeps the low 32 bits, so 4294967295 arrives as -1 and
    // 2147483648 as the lowest signed value.
    const Schedule schedule(static_cast<std::int32_t>(static_cast<std::uint32_t>(GetParam())));
    FAIL() << "made with " << GetParam() << " entries";
  } catch (const calc::RangeError& e) {
    EXPECT_STREQ(e.what(), "Range check error");
  }
}

// Negative as a signed count, the hard limit of 2^28, and one above the supported maximum.
INSTANTIATE_TEST_SUITE_P(Lengths, ScheduleLengthTest,
                         testing::Values(4294967295, 2147483648, 268435456,
                                         calc::kMaxSupportedDurability + 1));

TEST(Schedule, HoldsTheSupportedMaximum) {
  Schedule schedule(static_cast<std::int32_t>(calc::kMaxSupportedDurability));
  // The range stops one short of the length, so the last index stays a default step. A range lists
  // the fee before the percent, a step the percent before the fee.
  schedule.Add({1, calc::kMaxSupportedDurability - 1, 11776, 60});
  EXPECT_EQ(schedule.Length(), static_cast<std::int32_t>(calc::kMaxSupportedDurability));
  EXPECT_EQ(schedule[calc::kMaxSupportedDurability - 2], (RepairStep{60, 11776}));
  EXPECT_EQ(schedule[calc::kMaxSupportedDurability - 1], RepairStep{});
}

struct AddCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<RepairRange> adds;
  std::vector<RepairRange> ranges;  // as the schedule keeps them
};

void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class ScheduleAddTest : public testing::TestWithParam<AddCase> {};

// The later range wins where it overlaps an earlier one; the ranges stay in order, none
// overlapping another, and every entry reads as the last add covering it made it.
TEST_P(ScheduleAddTest, LaterRangeWins) {
  Schedule schedule(20);
  // A plain array overwritten add by add serves as the model.
  std::vector<RepairStep> expected(20);
  for (const RepairRange& add : GetParam().adds) {
    schedule.Add(add);
    // An empty range such as 5 to 4 never enters this loop, and From must be at least 1 or n - 1
    // would wrap.
    for (std::uint32_t n = add.From; n <= add.To; ++n) expected[n - 1] = {add.Percent, add.Fee};
  }
  EXPECT_EQ(std::vector<RepairRange>(schedule.Ranges().begin(), schedule.Ranges().end()),
            GetParam().ranges);
  // One cursor serves the whole ascending walk, so it has to cross range ends and gaps; repair 20,
  // which no case covers, must read as a default step.
  Schedule::Cursor cursor(schedule, 1);
  for (std::uint32_t n = 1; n <= 20; ++n) {
    EXPECT_EQ(schedule[n - 1], expected[n - 1]) << "repair " << n;
    EXPECT_EQ(cursor.StepOf(n), expected[n - 1]) << "repair " << n;
  }
}

// In OverSeveral, adding 3 to 11 trims 1 to 4 down to 1 to 2, swallows 5 to 9 and leaves 12 to 14
// of the last range.
INSTANTIATE_TEST_SUITE_P(
    Adds, ScheduleAddTest,
    testing::Values(
        AddCase{"None", {}, {}},
        AddCase{"OneRange", {{1, 19, 100, 60}}, {{1, 19, 100, 60}}},
        AddCase{"InOrder", {{1, 5, 100, 60}, {6, 19, 50, 30}}, {{1, 5, 100, 60}, {6, 19, 50, 30}}},
        AddCase{"WithAGap", {{1, 5, 100, 60}, {8, 19, 50, 30}}, {{1, 5, 100, 60}, {8, 19, 50, 30}}},
        AddCase{"BeforeTheFirst", {{8, 19, 50, 30}, {1, 5, 100, 60}},
                {{1, 5, 100, 60}, {8, 19, 50, 30}}},
        AddCase{"InTheMiddle", {{1, 19, 100, 60}, {10, 12, 50, 30}},
                {{1, 9, 100, 60}, {10, 12, 50, 30}, {13, 19, 100, 60}}},
        AddCase{"OverTheEnd", {{1, 10, 100, 60}, {8, 19, 50, 30}},
                {{1, 7, 100, 60}, {8, 19, 50, 30}}},
        AddCase{"OverTheStart", {{5, 19, 100, 60}, {1, 8, 50, 30}},
                {{1, 8, 50, 30}, {9, 19, 100, 60}}},
        AddCase{"OverSeveral", {{1, 4, 1, 10}, {5, 9, 2, 20}, {10, 14, 3, 30}, {3, 11, 4, 40}},
                {{1, 2, 1, 10}, {3, 11, 4, 40}, {12, 14, 3, 30}}},
        AddCase{"SameRangeAgain", {{1, 19, 100, 60}, {1, 19, 200, 90}}, {{1, 19, 200, 90}}},
        AddCase{"OneRepair", {{1, 19, 100, 60}, {1, 1, 7, 10}, {19, 19, 8, 20}},
                {{1, 1, 7, 10}, {2, 18, 100, 60}, {19, 19, 8, 20}}},
        AddCase{"Empty", {{1, 19, 100, 60}, {5, 4, 7, 10}}, {{1, 19, 100, 60}}}),
    [](const testing::TestParamInfo<AddCase>& p) { return std::string(p.param.name); });

// Repair by repair or run by run, neighbours at the same terms grow one range.
TEST(Schedule, AppendRepairsMergesNeighboursAtTheSameTerms) {
  std::vector<RepairRange> ranges;
  // Repair 5 differs from 4 only in fee and 6 from 5 only in percent, so neither merges. The run
  // from 8 has the terms of 6, but the missing repair 7 keeps them apart.
  const RepairRange runs[] = {{1, 1, 100, 60}, {2, 4, 100, 60}, {5, 5, 50, 60},
                              {6, 6, 50, 30}, {8, 9, 50, 30}, {10, 12, 50, 30}};
  for (const RepairRange& run : runs) calc::AppendRepairs(ranges, run);
  EXPECT_EQ(ranges, (std::vector<RepairRange>{
                        {1, 4, 100, 60}, {5, 5, 50, 60}, {6, 6, 50, 30}, {8, 12, 50, 30}}));
}

// A copy is a value of its own: what is added to one does not reach the other.
TEST(Schedule, CopiesAreValues) {
  Schedule first(10);
  first.Add({1, 9, 100, 60});
  Schedule second = first;
  second.Add({3, 4, 50, 30});
  // Both sides are changed after the copy, at different repairs, so sharing in either direction
  // would show.
  first.Add({9, 9, 5, 10});
  EXPECT_EQ(first[2], (RepairStep{60, 100}));
  EXPECT_EQ(first[8], (RepairStep{10, 5}));
  EXPECT_EQ(second[2], (RepairStep{30, 50}));
  EXPECT_EQ(second[8], (RepairStep{60, 100}));
  EXPECT_FALSE(first == second);
  // Equality depends on content, not on the adds that led to it.
  Schedule third(10, second.Ranges());
  EXPECT_TRUE(third == second);
}

}  // namespace
