/*
 * Checks how a walk, a list of states with one cost per number of repairs, is reduced to a limited
 * number of chart columns, and how the lowest and highest cost of a range are found. A state's
 * index in the list is its number of repairs, and a ChartRange picks the indexes to use, both ends
 * included. The small cases spell out each column; the large one checks properties that must hold
 * for all columns.
 */
#include "calc/walk_columns.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using calc::ChartRange;
using calc::WalkColumn;
using Costs = std::vector<std::int32_t>;
using Columns = std::vector<WalkColumn>;

// The first member of each state stays 0, since the expected columns and bounds hold only costs
// and repair numbers.
std::vector<calc::WalkState> StatesOf(const Costs& costs) {
  std::vector<calc::WalkState> states;
  for (const std::int32_t cost : costs) states.push_back({0, cost});
  return states;
}

// A column of one state.
WalkColumn One(std::uint32_t repairs, std::int32_t cost) {
  return {repairs, repairs, cost, cost, cost, cost};
}

struct ColumnsCase {
  const char* name;
  Costs costs;
  // Its first argument is the index of the last state, one less than the number of costs.
  ChartRange range;
  std::size_t columns;
  Columns expected;
};

void PrintTo(const ColumnsCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

namespace calc {
// Lives in namespace calc because GoogleTest finds PrintTo through the namespace of the argument's
// type.
void PrintTo(const WalkColumn& c, std::ostream* os) {
  *os << "{" << c.First << ".." << c.Last << ": " << c.FirstCost << ' ' << c.Lowest << ' '
      << c.Highest << ' ' << c.LastCost << "}";
}
}  // namespace calc

namespace {

class ReduceColumnsTest : public testing::TestWithParam<ColumnsCase> {};

TEST_P(ReduceColumnsTest, KeepsTheFirstLowestHighestAndLastOfEachColumn) {
  const ColumnsCase& c = GetParam();
  const auto states = StatesOf(c.costs);
  EXPECT_EQ(calc::ReduceColumns(states, c.range, c.columns), c.expected);
}

// The expected bounds fit repair r going to column (r - first) * columns / (last - first), rounded
// down, with the last repair kept in the last column. In UnevenColumns repairs 0 to 4 over 3
// columns give 0, 0, 1, 2 and 3, and that 3 becomes 2.
INSTANTIATE_TEST_SUITE_P(
    Walks, ReduceColumnsTest,
    testing::Values(
        ColumnsCase{"FewerStatesThanColumns", {5, 3, 8}, ChartRange(2), 10,
                    {One(0, 5), One(1, 3), One(2, 8)}},
        ColumnsCase{"AsManyStatesAsColumns", {5, 3, 8, 1}, ChartRange(3), 4,
                    {One(0, 5), One(1, 3), One(2, 8), One(3, 1)}},
        ColumnsCase{"ZoomedToAFewStates",
                    {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120},
                    ChartRange(12, 2, 12), 100,
                    {One(2, 20), One(3, 30), One(4, 40), One(5, 50), One(6, 60), One(7, 70),
                     One(8, 80), One(9, 90), One(10, 100), One(11, 110), One(12, 120)}},
        // Eight repairs over four columns: two states each, the last state in the last one.
        ColumnsCase{"TwoStatesAColumn", {5, 1, 9, 9, 4, 6, 7, 2, 3}, ChartRange(8), 4,
                    {{0, 1, 5, 1, 5, 1}, {2, 3, 9, 9, 9, 9}, {4, 5, 4, 4, 6, 6},
                     {6, 8, 7, 2, 7, 3}}},
        ColumnsCase{"UnevenColumns", {1, 2, 3, 4, 5}, ChartRange(4), 3,
                    {{0, 1, 1, 1, 2, 2}, One(2, 3), {3, 4, 4, 4, 5, 5}}},
        // Each column's lowest and highest are those of its own states, also in a range
        // that starts inside the walk.
        ColumnsCase{"ARangeInsideTheWalk",
                    {9, 9, 9, 9, 9, 9, 9, 5, 8, 6, 2, 7, 4, 3, 1, 6, 0, 8, 5, 9, 9, 9},
                    ChartRange(21, 7, 18), 2,
                    {{7, 12, 5, 2, 8, 4}, {13, 18, 3, 0, 8, 5}}}),
    [](const testing::TestParamInfo<ColumnsCase>& p) { return p.param.name; });

// A spike of a single state among a million keeps its height in its column, wherever the
// range starts.
TEST(ReduceColumns, KeepsASpikeOfOneStateAmongAMillion) {
  Costs costs(1'000'000, 100);
  // Both spikes lie within 100,000 to 700,000, so the narrower range below must show them too.
  // They are too far apart to share a column.
  costs[654'321] = 1000;
  costs[123'457] = -500;
  const auto states = StatesOf(costs);
  for (const ChartRange range : {ChartRange(999'999), ChartRange(999'999, 100'000, 700'000)}) {
    const auto columns = calc::ReduceColumns(states, range, 700);
    ASSERT_EQ(columns.size(), 700u);
    EXPECT_EQ(columns.front().First, range.First());
    EXPECT_EQ(columns.back().Last, range.Last());
    int spikes = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) {
        EXPECT_EQ(columns[c].First, columns[c - 1].Last + 1);  // no state lost or taken twice
      }
      const bool up = columns[c].First <= 654'321 && 654'321 <= columns[c].Last;
      const bool down = columns[c].First <= 123'457 && 123'457 <= columns[c].Last;
      EXPECT_EQ(columns[c].Highest, up ? 1000 : 100);
      EXPECT_EQ(columns[c].Lowest, down ? -500 : 100);
      // Adds 1 for each spike inside this column, so a total of 2 means that neither was missed.
      spikes += up + down;
    }
    EXPECT_EQ(spikes, 2);
  }
}

TEST(BoundsOf, TakesOnlyTheStatesOfTheRange) {
  const auto states = StatesOf({50, -7, 30, 20, 25, 35, 40, 45, 28, 33, 31, 26, 900, 60});
  EXPECT_EQ(calc::BoundsOf(states, ChartRange(13)), (calc::CostBounds{-7, 900}));
  // Ends at index 10 and so leaves out the 900 at index 12; the next range starts past the -7 at
  // index 1 and ends on the 900 itself.
  EXPECT_EQ(calc::BoundsOf(states, ChartRange(13, 0, 10)), (calc::CostBounds{-7, 50}));
  EXPECT_EQ(calc::BoundsOf(states, ChartRange(13, 2, 12)), (calc::CostBounds{20, 900}));
}

}  // namespace
