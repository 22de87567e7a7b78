#pragma once

// The lists of smiths the benchmarks of "Подобрать" search, in the core and in the window.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "calc/smith_list.h"

namespace bench {

// A list of `count` smiths for an item of maximum durability `max`, drawn the same way every
// run: percents in turn, fees of 200 a percent and up to 3,000 more, so that no percent
// outdoes the others everywhere. With ranges, each smith is available for a stretch of up to
// a tenth of the repairs, and the first for every repair, so that every repair has a smith and
// the stretches cut the repairs into about twice as many segments as there are smiths.
inline std::vector<calc::SmithRow> ListOfSmiths(unsigned count, bool ranges, unsigned max) {
  std::uint64_t state = 88172645463325252u;
  const auto next = [&state](std::uint64_t bound) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state % bound;
  };
  std::vector<calc::SmithRow> rows;
  rows.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    const std::uint32_t percent = (i % 9 + 1) * 10;
    const std::uint64_t fee = percent * 200 + next(3000);
    calc::SmithRow row{std::to_string(fee), percent, "", ""};
    if (ranges) {
      const std::uint64_t from = i == 0 ? 1 : 1 + next(max - 1);
      const std::uint64_t to = i == 0 ? max - 1 : std::min<std::uint64_t>(max - 1, from + next(max / 10));
      row.From = std::to_string(from);
      row.To = std::to_string(to);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace bench
