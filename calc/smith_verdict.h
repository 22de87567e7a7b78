#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "smith_list.h"
#include "smith_search.h"

namespace calc {

// What the smiths' window (and the browser page's smiths' panel) says of a schedule it found,
// in UTF-8 and in the chart's number form: a verdict a player can act on, with units.

// One stretch of the advice: repairs From..To at the smith of list row Row (0-based), whom
// Called names as the verdict does ("«Иван»", or "№ 2" for an unnamed second row).
struct AdvisedRepairs {
  std::uint32_t From = 0;
  std::uint32_t To = 0;
  std::uint32_t Fee = 0;
  std::uint32_t Percent = 0;
  std::size_t Row = 0;
  std::string Called;
};

// The verdict, line by line; a line that does not apply is empty.
struct SmithVerdict {
  // "Дешевле всего: 260 за бой после 14 ремонтов"; bounded (SmithSchedule::Bounded), "Дешевле
  // всего в пределах 2 ремонтов: …", so that an answer the search could not prove over every
  // state within 32 bits is never called the cheapest of all.
  std::string Lowest;
  std::string Uses;    // "Боев к этому времени: 383"
  std::string Spent;   // "Потрачено: 99 440 — предмет 29 440 и ремонты 70 000"
  std::string Resale;  // with resale: "Продать его тогда можно за 4 784"
  // "Чините 14 раз: ремонты 1–7 у кузнеца «Иван», 8–14 у кузнеца 2, затем продайте." (without
  // resale "…, дальше не чините."); for none, "Не чините: дешевле всего продать предмет
  // сразу." (without resale "Не чините: ремонт не окупается.").
  std::string Advice;
  // The repairs after the answer's, which the schedule handed to the main window still covers
  // because the calculation walks every repair: "Ремонты 15–79 в расписании для главного
  // окна — у кузнеца 2: они нужны только расчету, чинить дальше невыгодно."
  std::string Rest;
  std::string Bound;          // SearchBoundLabel
  std::string MinimumSearch;  // MinimumSearchNote
  // Where the whole schedule, walked to its end, leaves 32 bits: "Расчет до конца расписания:
  // суммы выйдут за 32 бита после ремонта 2 278 — дальше числа неверны и ответа не меняют."
  std::string Wrapped;
  // The advice itself, up to the answer's repairs, in order.
  std::vector<AdvisedRepairs> Advised;

  // The non-empty lines in the order they are shown.
  std::vector<std::string> Lines() const;
};

// The verdict on a schedule found for this list: `smiths` as ReadSmithList read them (which
// smith may make which repairs), `rows` the list as it was (their names). Walks the schedule as
// the calculation would, for the money, the resale and the wrapped sums: a few milliseconds
// at the supported maximum.
SmithVerdict MakeSmithVerdict(const SmithSchedule& found, std::span<const Smith> smiths,
                              std::span<const SmithRow> rows);

// Why an answer no longer fits what the windows hold (Session::FoundStaleness): its line,
// "Ответ устарел: изменился список кузнецов. Нажмите «Подобрать» снова."; empty for none.
enum StaleReason : unsigned {
  kFresh = 0,
  kItemChanged = 1,    // the main window's item fields
  kResaleChanged = 2,  // "Учесть продажу"
  kListChanged = 4,    // the smiths' list
};
std::string StaleLine(unsigned reasons);

// The verdict's parts, each also on its own.
// "Боев к этому времени: 421": the uses at the cheapest state.
std::string UsesByThenLabel(const SmithSchedule& found);
// "Просмотрено ремонтов: 2 278 из 1 048 558 — дальше суммы могли бы выйти за 2 147 483 647."
// when the 32-bit bound stopped the search; else the empty text.
std::string SearchBoundLabel(const SmithSchedule& found);
// What "Считать" will show with minimum search on, against the answer, which minimum search
// off reaches: the same, later at the same cost, or earlier, at the first rise of the cost.
std::string MinimumSearchNote(const SmithSchedule& found);

}  // namespace calc
