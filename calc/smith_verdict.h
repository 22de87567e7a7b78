#pragma once

#include <string>

#include "smith_search.h"

namespace calc {

// The lines with which the smiths' window shows a schedule it found, below "Дешевле всего: …"
// (LowestLabel of walk_labels.h), in UTF-8 and in the chart's number form.

// "Боев к этому времени: 421": the uses at the cheapest state.
std::string UsesByThenLabel(const SmithSchedule& found);
// "Просмотрено ремонтов: 2 278 из 1 048 558 — дальше суммы могли бы выйти за 2 147 483 647."
// when the 32-bit bound stopped the search; else the empty text.
std::string SearchBoundLabel(const SmithSchedule& found);
// What "Считать" will show with minimum search on, against the answer, which minimum search
// off reaches: the same, later at the same cost, or earlier, at the first rise of the cost.
std::string MinimumSearchNote(const SmithSchedule& found);

}  // namespace calc
