/*
 * Condenses a stretch of walk states for drawing, either into one summary per pixel column or into
 * a single pair of cost bounds. The columns follow one another without gap or overlap, so each
 * state of the range is counted exactly once. Both entry points only assert that the range fits.
 */
#include "walk_columns.h"

#include <algorithm>
#include <cassert>

namespace calc {
namespace {

WalkColumn ColumnOf(std::span<const WalkState> states, std::uint32_t first, std::uint32_t last) {
  // Both ends are inclusive, so a single state gives four equal costs.
  WalkColumn column{first, last, states[first].PrimeCost, states[first].PrimeCost,
                    states[first].PrimeCost, states[last].PrimeCost};
  for (std::uint32_t k = first + 1; k <= last; ++k) {
    column.Lowest = std::min(column.Lowest, states[k].PrimeCost);
    column.Highest = std::max(column.Highest, states[k].PrimeCost);
  }
  return column;
}

}  // namespace

std::vector<WalkColumn> ReduceColumns(std::span<const WalkState> states, ChartRange range,
                                      std::size_t columns) {
  assert(range.Last() < states.size() && columns > 0);
  std::vector<WalkColumn> reduced;
  const std::uint64_t span = range.Span();
  if (span + 1 <= columns) {
    reduced.reserve(static_cast<std::size_t>(span + 1));
    for (std::uint32_t k = range.First(); k <= range.Last(); ++k) {
      reduced.push_back(ColumnOf(states, k, k));
    }
    return reduced;
  }
  reduced.reserve(columns);
  // Column c holds the states whose place (k - first) / span lies in [c, c + 1) / columns;
  // with at least as many repairs as columns, every column holds one state or more.
  const std::uint64_t count = columns;
  for (std::uint64_t c = 0; c < count; ++c) {
    // Rounded up, to the first whole place in the column. With span 10 and 4 columns the begins
    // are 0, 3, 5 and 8. The product is taken in 64 bits.
    const std::uint64_t begin = (c * span + count - 1) / count;
    // The last column ends at span + 1, since the formula would give span and drop the last state.
    const std::uint64_t end = c + 1 == count ? span + 1 : ((c + 1) * span + count - 1) / count;
    reduced.push_back(ColumnOf(states, range.First() + static_cast<std::uint32_t>(begin),
                               range.First() + static_cast<std::uint32_t>(end - 1)));
  }
  return reduced;
}

CostBounds BoundsOf(std::span<const WalkState> states, ChartRange range) {
  assert(range.Last() < states.size());
  const auto visible = states.subspan(range.First(), range.Span() + 1);
  const auto cheaper = [](const WalkState& a, const WalkState& b) {
    return a.PrimeCost < b.PrimeCost;
  };
  // The range holds at least one state, so both iterators can be dereferenced.
  const auto [least, most] = std::minmax_element(visible.begin(), visible.end(), cheaper);
  return {least->PrimeCost, most->PrimeCost};
}

}  // namespace calc
