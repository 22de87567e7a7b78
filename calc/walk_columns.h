#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "chart_range.h"
#include "cost_walk.h"

namespace calc {

// The states that fall in one pixel column of the chart: those after First to Last repairs,
// and the cost of the first, the lowest, the highest and the last of them. Drawn in that
// order, no spike between two columns is lost.
struct WalkColumn {
  std::uint32_t First = 0;
  std::uint32_t Last = 0;
  std::int32_t FirstCost = 0;
  std::int32_t Lowest = 0;
  std::int32_t Highest = 0;
  std::int32_t LastCost = 0;

  bool operator==(const WalkColumn&) const = default;
};

// The states of `range` in `columns` columns of equal width laid over it: a state goes to the
// column its place along the range falls in, the last state to the last column. With no more
// states than columns, each state is a column of its own. The range must lie within `states`.
std::vector<WalkColumn> ReduceColumns(std::span<const WalkState> states, ChartRange range,
                                      std::size_t columns);

// The lowest and the highest cost of the states of `range`.
struct CostBounds {
  std::int32_t Lowest = 0;
  std::int32_t Highest = 0;

  bool operator==(const CostBounds&) const = default;
};
CostBounds BoundsOf(std::span<const WalkState> states, ChartRange range);

}  // namespace calc
