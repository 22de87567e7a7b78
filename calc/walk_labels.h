#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart_range.h"
#include "cost_walk.h"

namespace calc {

// The chart's Russian texts about states of the walk, in UTF-8. Every number in them, and
// every number on the chart's axes, has the one form ChartNumber gives.

// Digits in groups of three from the right, parted by a no-break space, with "-" before a
// negative value: "-892 847", "1 048 558", "279".
std::string ChartNumber(std::int64_t value);
// "после 1 ремонта", "после 2 ремонтов", "после 11 ремонтов", "после 21 ремонта"; for none,
// "без ремонтов".
std::string AfterRepairs(std::uint32_t repairs);
// Numbers named in a message: "3", "3 и 7", "3, 7 и 12", or "3, 7, 12 и еще 40" when `count`
// is more than those named.
std::string NamedNumbers(const std::vector<std::size_t>& named, std::size_t count);
// "279 после 11 ремонтов": the cost of a mark and where it stands.
std::string MarkLabel(WalkMark mark);
// "Результат расчета: 279 после 11 ремонтов"
std::string ResultLabel(WalkMark result);
// "Дешевле всего: 279 после 7 ремонтов"
std::string LowestLabel(WalkMark lowest);
// "Под указателем: после 3 ремонтов — боев: 221, цена одного боя: 294"
std::string PointerLabel(std::uint32_t repairs, WalkState state);
// "Ремонты 6 000 – 8 000 из 1 048 558": the states shown and how many repairs the walk has.
std::string RangeLabel(ChartRange range);
// Where the walk's figures stop being true, by its first wrapped state (CostWalk::FirstWrapped):
// "Суммы вышли за 32 бита после ремонта 3 418: дальше числа неверны", or for the state before
// any repair "Суммы вышли за 32 бита уже до ремонтов: числа неверны".
std::string WrapLabel(std::uint32_t firstWrapped);
// The same said of the totals that rest on it: "Итоги неверны: суммы вышли за 32 бита после
// ремонта 3 418."
std::string WrappedTotalsLabel(std::uint32_t firstWrapped);

}  // namespace calc
