/*
 * Checks that zooming, panning and selecting a range of chart repairs give whole-number bounds
 * that stay between 0 and the end of the walk. Each table row holds a starting range, a change to
 * apply and the bounds expected afterwards, and one parameterized test runs them all. Changes
 * return a new range, so the starting one stays available for comparing the end and the reset. A
 * separate test covers the whole-walk check and the span.
 */
#include "calc/chart_range.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using calc::ChartRange;

// The rows below fill this by position, so the field order has to match theirs.
struct RangeCase {
  const char* name;
  ChartRange from;
  // Holds lambdas and bind results alike. The selection rows ignore the argument and build a fresh
  // range, which must have the same end as `from` for the End check to hold.
  std::function<ChartRange(const ChartRange&)> change;
  std::uint32_t first;
  std::uint32_t last;
};

// Found through the argument's namespace, so it must stay beside RangeCase. Failures then show the
// case name instead of raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class ChartRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(ChartRangeTest, StaysWithinTheWalk) {
  const RangeCase& c = GetParam();
  const ChartRange changed = c.change(c.from);
  EXPECT_EQ(changed.First(), c.first);
  EXPECT_EQ(changed.Last(), c.last);
  EXPECT_EQ(changed.End(), c.from.End());
  // Resetting must give the full range again, however narrow the change left it.
  EXPECT_EQ(changed.Reset(), ChartRange(c.from.End()));
}

// A plain function for std::bind, which fixes the factor and the point and leaves the range open.
// Whole numbers bound in the table, such as 2 or 80, become double at this call.
ChartRange Zoom(double factor, double around, const ChartRange& r) {
  return r.Zoomed(factor, around);
}

using std::placeholders::_1;

// A result that crosses an edge is shifted, not cut: 0 to 100 zoomed by 4 around 50 would be -150
// to 250 and becomes 0 to 400. The least span is 10 unless the walk itself is shorter. A small
// zoom still changes the span by one: 11 * 0.99 is 10.89, which rounding would turn back into 11,
// yet 10 is expected. Narrow selections widen around their middle, so 500 to 502 becomes 496 to
// 506.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChartRangeTest,
    testing::Values(
        RangeCase{"ZoomInAroundTheMiddle", ChartRange(100), [](auto& r) { return r.Zoomed(0.5); },
                  25, 75},
        RangeCase{"ZoomInAtTheStart", ChartRange(100), std::bind(Zoom, 0.5, 0, _1), 0, 50},
        RangeCase{"ZoomInAtTheEnd", ChartRange(100), std::bind(Zoom, 0.5, 100, _1), 50, 100},
        // The repairs at the pointer keep their share of the width: 80 % along before and after.
        RangeCase{"ZoomInAtThePointer", ChartRange(100), std::bind(Zoom, 0.5, 80, _1), 40, 90},
        RangeCase{"ZoomAroundAPointOutside", ChartRange(1000, 100, 200),
                  std::bind(Zoom, 0.5, 900, _1), 150, 200},
        RangeCase{"ZoomOutWithinTheWalk", ChartRange(1000, 400, 500),
                  std::bind(Zoom, 2, 450, _1), 350, 550},
        RangeCase{"ZoomOutAgainstTheStart", ChartRange(1000, 0, 100),
                  std::bind(Zoom, 4, 50, _1), 0, 400},
        RangeCase{"ZoomOutPastTheWholeWalk", ChartRange(1000, 100, 700),
                  std::bind(Zoom, 10, 300, _1), 0, 1000},
        RangeCase{"ZoomInStopsAtTheLeastSpan", ChartRange(100),
                  std::bind(Zoom, 0.01, 50, _1), 45, 55},
        RangeCase{"ZoomInAtTheLeastSpanStays", ChartRange(100, 45, 55),
                  std::bind(Zoom, 0.5, 50, _1), 45, 55},
        RangeCase{"SmallZoomInStillMoves", ChartRange(100, 40, 51),
                  std::bind(Zoom, 0.99, 40, _1), 40, 50},
        RangeCase{"SmallZoomOutStillMoves", ChartRange(100, 40, 50),
                  std::bind(Zoom, 1.01, 40, _1), 40, 51},
        RangeCase{"FullCapacityToAThousand", ChartRange(1048558),
                  std::bind(Zoom, 1000.0 / 1048558, 6847, _1), 6840, 7840},
        RangeCase{"ShortWalkCannotZoom", ChartRange(3), std::bind(Zoom, 0.5, 1, _1), 0, 3},
        RangeCase{"OneStateWalk", ChartRange(0), std::bind(Zoom, 0.5, 0, _1), 0, 0},
        RangeCase{"PanForward", ChartRange(100, 25, 75), [](auto& r) { return r.Panned(10); }, 35,
                  85},
        RangeCase{"PanBack", ChartRange(100, 25, 75), [](auto& r) { return r.Panned(-10); }, 15,
                  65},
        RangeCase{"PanStopsAtTheEnd", ChartRange(100, 25, 75),
                  [](auto& r) { return r.Panned(1000); }, 50, 100},
        RangeCase{"PanStopsAtTheStart", ChartRange(100, 25, 75),
                  [](auto& r) { return r.Panned(-1000); }, 0, 50},
        RangeCase{"PanByLessThanHalfARepair", ChartRange(100, 25, 75),
                  [](auto& r) { return r.Panned(0.4); }, 25, 75},
        RangeCase{"PanTheWholeWalk", ChartRange(100), [](auto& r) { return r.Panned(30); }, 0,
                  100},
        // A selection, as Shift and a drag make it: widened to whole repairs, either order.
        RangeCase{"Select", ChartRange(1000), [](auto&) { return ChartRange(1000, 6.2, 80.7); },
                  6, 81},
        RangeCase{"SelectBackwards", ChartRange(1000),
                  [](auto&) { return ChartRange(1000, 80.7, 6.2); }, 6, 81},
        RangeCase{"SelectNarrowWidensAroundIt", ChartRange(1000),
                  [](auto&) { return ChartRange(1000, 500, 502); }, 496, 506},
        RangeCase{"SelectNarrowAtTheStart", ChartRange(1000),
                  [](auto&) { return ChartRange(1000, 0, 2); }, 0, 10},
        RangeCase{"SelectNarrowAtTheEnd", ChartRange(1000),
                  [](auto&) { return ChartRange(1000, 998, 1000); }, 990, 1000},
        RangeCase{"SelectBeyondTheWalk", ChartRange(1000),
                  [](auto&) { return ChartRange(1000, -50, 2000); }, 0, 1000}),
    [](const testing::TestParamInfo<RangeCase>& p) { return p.param.name; });

TEST(ChartRange, KnowsWhenItIsTheWholeWalk) {
  EXPECT_TRUE(ChartRange(1048558).Whole());
  // A walk of one state has no span, but still counts as whole.
  EXPECT_TRUE(ChartRange(0).Whole());
  EXPECT_FALSE(ChartRange(1048558).Zoomed(0.5).Whole());
  // Halving and then doubling must come back to exactly both edges, with no repair lost to
  // rounding.
  EXPECT_TRUE(ChartRange(1048558).Zoomed(0.5).Zoomed(2).Whole());
  // The span is the distance 81 - 6, one less than the number of states shown.
  EXPECT_EQ(ChartRange(1000, 6, 81).Span(), 75u);
}

}  // namespace
