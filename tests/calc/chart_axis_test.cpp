/*
 * Checks the chart's axes: the range each one spans, where its ticks fall and how a value maps to
 * a position along it. A table of cases runs both ways of building an axis, one keeping the given
 * ends and one widening them to whole steps. A separate test covers the mapping to a fraction.
 */
#include "calc/chart_axis.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using Ticks = std::vector<double>;

// The first and last values and maxTicks are what goes in; low, high and the ticks are what must
// come out.
struct AxisCase {
  const char* name;
  bool rounded;  // RoundedAxis, else ExactAxis
  double first;
  double last;
  int maxTicks;
  double low;
  double high;
  Ticks ticks;
};

void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }

class ChartAxisTest : public testing::TestWithParam<AxisCase> {};

TEST_P(ChartAxisTest, SpansItsRangeWithRoundTicks) {
  const AxisCase& c = GetParam();
  const calc::ChartAxis axis = c.rounded ? calc::RoundedAxis(c.first, c.last, c.maxTicks)
                                         : calc::ExactAxis(c.first, c.last, c.maxTicks);
  // Exact comparison of doubles works here because every expected value is a whole number that a
  // double holds exactly.
  EXPECT_EQ(axis.low, c.low);
  EXPECT_EQ(axis.high, c.high);
  EXPECT_EQ(axis.Ticks(), c.ticks);
  // maxTicks bounds the steps, not the ticks, so one more tick is allowed: 6000 to 8000 with 4
  // gives four steps of 500 and five ticks.
  EXPECT_LE(axis.Ticks().size(), static_cast<std::size_t>(c.maxTicks) + 1);
}

// The step is 1, 2 or 5 times a power of ten and at least 1. For 279 to 482 with 5, the span of
// 203 needs steps of at least 40.6, so 50 is taken and the ends move out to 250 and 500. An exact
// axis keeps its ends and may have no tick there: 6847 to 7153 has ticks only at 6900, 7000 and
// 7100. Equal ends are spread apart, 5 to 5 becoming 5 to 6 and a rounded 7 to 7 becoming 6 to 8,
// so an axis has no zero length.
INSTANTIATE_TEST_SUITE_P(
    Axes, ChartAxisTest,
    testing::Values(
        // The repairs axis: exactly the states shown, ticks where round numbers fall.
        AxisCase{"ExactDefaultWalk", false, 0, 79, 5, 0, 79, {0, 20, 40, 60}},
        AxisCase{"ExactTopOnAStep", false, 0, 100, 5, 0, 100, {0, 20, 40, 60, 80, 100}},
        AxisCase{"ExactZoomed", false, 6000, 8000, 4, 6000, 8000,
                 {6000, 6500, 7000, 7500, 8000}},
        AxisCase{"ExactOffStep", false, 6847, 7153, 4, 6847, 7153, {6900, 7000, 7100}},
        AxisCase{"ExactFullCapacity", false, 0, 1048558, 6, 0, 1048558,
                 {0, 200000, 400000, 600000, 800000, 1000000}},
        AxisCase{"ExactLeastZoom", false, 1234, 1244, 5, 1234, 1244,
                 {1234, 1236, 1238, 1240, 1242, 1244}},
        AxisCase{"ExactFewStatesEveryOne", false, 3, 7, 10, 3, 7, {3, 4, 5, 6, 7}},
        AxisCase{"ExactOneState", false, 5, 5, 4, 5, 6, {5, 6}},
        // The cost axis: widened to whole steps, a tick at each end.
        AxisCase{"RoundedDefaultWalk", true, 279, 482, 5, 250, 500,
                 {250, 300, 350, 400, 450, 500}},
        AxisCase{"RoundedNegative", true, -20, 10, 4, -20, 10, {-20, -10, 0, 10}},
        AxisCase{"RoundedFullCapacity", true, -892850, 1000, 8, -1000000, 200000,
                 {-1000000, -800000, -600000, -400000, -200000, 0, 200000}},
        AxisCase{"RoundedBeyondInt32", true, -2000000000, 2147483647, 6, -2000000000,
                 3000000000, {-2000000000, -1000000000, 0, 1000000000, 2000000000, 3000000000}},
        AxisCase{"RoundedFlat", true, 7, 7, 4, 6, 8, {6, 7, 8}},
        AxisCase{"RoundedSmallSpan", true, 101, 104, 6, 101, 104, {101, 102, 103, 104}}),
    [](const testing::TestParamInfo<AxisCase>& p) { return p.param.name; });

// The fraction is linear and not clamped: 7500 gives 1500 / 2000 = 0.75, and 5000 gives -1000 /
// 2000 = -0.5. A caller that draws marks has to expect values outside 0 to 1.
TEST(ChartAxis, FractionRunsFromLowToHigh) {
  const calc::ChartAxis axis = calc::ExactAxis(6000, 8000, 4);
  EXPECT_EQ(axis.Fraction(6000), 0);
  EXPECT_EQ(axis.Fraction(7500), 0.75);
  EXPECT_EQ(axis.Fraction(8000), 1);
  EXPECT_EQ(axis.Fraction(5000), -0.5);  // left of the axis: a mark outside the range
}

}  // namespace
