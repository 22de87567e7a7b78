#include "smith_verdict.h"

#include <cstdint>

#include "minimum_search.h"
#include "walk_labels.h"

namespace calc {

std::string UsesByThenLabel(const SmithSchedule& found) {
  return "Боев к этому времени: " + ChartNumber(found.Uses);
}

std::string SearchBoundLabel(const SmithSchedule& found) {
  if (!found.Bounded) return {};
  return "Просмотрено ремонтов: " + ChartNumber(found.SearchedRepairs) + " из " +
         ChartNumber(found.RepairNumbers) + " — дальше суммы могли бы выйти за " +
         ChartNumber(INT32_MAX) + ".";
}

std::string MinimumSearchNote(const SmithSchedule& found) {
  const std::optional<WalkMark> stop = MinimumSearchResult(found);
  if (!stop) return "С поиском минимума расчет может остановиться раньше, на первом росте цены.";
  if (*stop == found.Lowest) return "С поиском минимума расчет покажет то же.";
  if (stop->Repairs < found.Lowest.Repairs) {
    return "С поиском минимума расчет остановится раньше, на первом росте цены: " +
           MarkLabel(*stop) + ".";
  }
  return "С поиском минимума расчет покажет " + MarkLabel(*stop) + ".";
}

}  // namespace calc
