#pragma once

#include <cstdint>
#include <string>

#include "cost_walk.h"

namespace calc {

// The chart's Russian texts about states of the walk, in UTF-8.

// "после 1 ремонта", "после 2 ремонтов", "после 11 ремонтов", "после 21 ремонта"; for none,
// "без ремонтов".
std::string AfterRepairs(std::uint32_t repairs);
// "Результат расчета: 279 после 11 ремонтов"
std::string ResultLabel(WalkMark result);
// "Дешевле всего: 279 после 7 ремонтов"
std::string LowestLabel(WalkMark lowest);
// "Под указателем: после 3 ремонтов — боев: 221, цена одного боя: 294"
std::string PointerLabel(std::uint32_t repairs, WalkState state);

}  // namespace calc
