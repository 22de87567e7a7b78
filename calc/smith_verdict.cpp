/*
 * Turns a found repair schedule into the Russian sentences shown to the user. MakeSmithVerdict
 * drives it: Owners maps each fee-and-percent range back to the list rows that can make those
 * repairs, and the pieces up to the cheapest state become the advice, which the advice and money
 * lines are then built from. The schedule is next walked again for the resale value and for the
 * first state whose sums wrap. The label functions at the end depend only on their arguments, so
 * they also work without a verdict. A line that does not apply stays empty, and Lines drops it.
 */
#include "smith_verdict.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_set>

#include "calculation.h"
#include "minimum_search.h"
#include "walk_labels.h"
#include "wrap_point.h"

namespace calc {
namespace {

// The Russian plural after a number: 1, 21 … one; 2–4, 22–24 … few; the rest many.
const char* Plural(std::uint64_t n, const char* one, const char* few, const char* many) {
  // The teens are the exception: 21 takes the first form, but 11 and 111 leave 11 modulo 100 and
  // fall through to the last one. In the same way 22 takes the second form and 12 the last.
  if (n % 10 == 1 && n % 100 != 11) return one;
  if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) return few;
  return many;
}

std::string Number(std::int64_t n) { return ChartNumber(n); }

// "1–14", or "5" for one repair.
std::string Repairs(std::uint32_t from, std::uint32_t to) {
  return from == to ? Number(from) : Number(from) + "–" + Number(to);
}

// Which smith of the list makes each repair of a found range. The search keeps only fees and
// percents; of the rows with that fee and percent available for a repair the first in the
// list makes it.
class Owners {
 public:
  // Groups the rows by fee and percent, then sweeps each group once, so that a lookup is a map
  // search and a binary search. The pointers into the list live only during construction; the
  // stretches keep row numbers, so the list need not outlive this object.
  explicit Owners(std::span<const Smith> smiths) {
    std::map<std::uint64_t, std::vector<const Smith*>> groups;
    for (const Smith& smith : smiths) {
      // A row whose range is empty can make no repair, and its reversed bounds would put false
      // cuts into the sweep.
      if (smith.From <= smith.To) groups[Key(smith.Fee, smith.Percent)].push_back(&smith);
    }
    for (auto& [key, group] : groups) stretches_[key] = Sweep(group);
  }

  // Calls take(from, to, row) for the pieces of repairs from..to at this fee and percent.
  template <typename Take>
  void Split(const RepairRange& range, Take&& take) const {
    const auto found = stretches_.find(Key(range.Fee, range.Percent));
    if (found == stretches_.end()) return;
    const std::vector<Stretch>& stretches = found->second;
    // The stretches are disjoint and ascending, so their ends ascend too and can be searched. With
    // stretches 1–7 and 8–14, a range of 5–10 starts at the first and gives the pieces 5–7 and
    // 8–10.
    auto it = std::lower_bound(stretches.begin(), stretches.end(), range.From,
                               [](const Stretch& s, std::uint32_t n) { return s.to < n; });
    for (; it != stretches.end() && it->from <= range.To; ++it) {
      take(std::max(range.From, it->from), std::min(range.To, it->to), it->row);
    }
  }

 private:
  struct Stretch {
    std::uint32_t from;
    std::uint32_t to;
    std::size_t row;
  };

  static std::uint64_t Key(std::uint32_t fee, std::uint32_t percent) {
    // The percent takes the low 8 bits, so keys stay distinct only while it is below 256. Fee 100
    // at 50 percent gives 25600 + 50 = 25650.
    return (std::uint64_t{fee} << 8) | percent;
  }

  // Disjoint stretches of repairs, each with the first row available throughout it.
  static std::vector<Stretch> Sweep(std::vector<const Smith*>& group) {
    // The set of available rows can change only at a row's first repair or just after its last, so
    // between neighbouring cuts one row owns everything. Row 0 for 5–10 and row 1 for 1–7 give the
    // cuts 1, 5, 8, 11 and the stretches 1–4 for row 1 and 5–10 for row 0. The cuts are 64-bit so
    // that adding 1 to the largest 32-bit end does not wrap to 0.
    std::vector<std::uint64_t> cuts;
    for (const Smith* smith : group) {
      cuts.push_back(smith->From);
      cuts.push_back(std::uint64_t{smith->To} + 1);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::sort(group.begin(), group.end(),
              [](const Smith* a, const Smith* b) { return a->From < b->From; });
    // The rows available, first row first; those that ended are dropped when they come up.
    const auto later = [](const Smith* a, const Smith* b) { return a->Row > b->Row; };
    // A heap ordered by the reversed comparison, which keeps the lowest row number at the front.
    std::vector<const Smith*> open;
    std::vector<Stretch> out;
    std::size_t next = 0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
      const auto from = static_cast<std::uint32_t>(cuts[i]);
      const auto to = static_cast<std::uint32_t>(cuts[i + 1] - 1);
      for (; next < group.size() && group[next]->From <= from; ++next) {
        open.push_back(group[next]);
        std::push_heap(open.begin(), open.end(), later);
      }
      // Only the front has to be current. An ended row deeper in the heap does no harm until it
      // surfaces, and is removed then.
      while (!open.empty() && open.front()->To < from) {
        std::pop_heap(open.begin(), open.end(), later);
        open.pop_back();
      }
      // A gap between the rows' ranges: no stretch covers it, so Split skips these repairs.
      if (open.empty()) continue;
      const std::size_t row = open.front()->Row;
      // A cut made by some other row's start or end does not change the owner, so the pieces on
      // both sides are joined again.
      if (!out.empty() && out.back().row == row && out.back().to + 1 == from) {
        out.back().to = to;
      } else {
        out.push_back({from, to, row});
      }
    }
    return out;
  }

  std::map<std::uint64_t, std::vector<Stretch>> stretches_;
};

std::string Called(std::span<const SmithRow> rows, std::size_t row) {
  return row < rows.size() ? SmithCalled(rows[row], row) : SmithCalled({}, row);
}

std::string LowestLine(const SmithSchedule& found) {
  // Must come first: in this case the lowest mark holds a wrapped cost that may not be shown as an
  // answer.
  if (found.StartWraps) {
    return "Ответа нет: цена одного боя без ремонтов не помещается в 32 бита, и ни одно "
           "расписание этих кузнецов не дает боя, суммы которого в них помещаются";
  }
  const std::string cost = Number(found.Lowest.PrimeCost) + " за бой " + AfterRepairs(found.Lowest.Repairs);
  if (!found.Bounded) return "Дешевле всего: " + cost;
  // After "в пределах" the noun is in the genitive, so the second and third forms are the same: 21
  // ремонта, but 22 ремонтов.
  return "Дешевле всего в пределах " + Number(found.SearchedRepairs) +
         Plural(found.SearchedRepairs, " ремонта", " ремонтов", " ремонтов") + ": " + cost;
}

std::string AdviceLine(const SmithSchedule& found, const std::vector<AdvisedRepairs>& advised) {
  const std::uint32_t k = found.Lowest.Repairs;
  if (k == 0) {
    return found.WithResale ? "Не чините: дешевле всего продать предмет сразу."
                            : "Не чините: ремонт не окупается.";
  }
  constexpr std::size_t kNamed = 4;  // stretches named in words; the table shows them all
  std::string out = "Чините " + Number(k) + Plural(k, " раз", " раза", " раз") + ": ";
  for (std::size_t i = 0; i < advised.size() && i < kNamed; ++i) {
    const AdvisedRepairs& a = advised[i];
    if (i > 0) out += ", ";
    if (i == 0) out += a.From == a.To ? "ремонт " : "ремонты ";
    out += Repairs(a.From, a.To) + " у кузнеца " + a.Called;
  }
  // With six stretches, four are named and the text goes on "и еще 2 отрезка".
  if (advised.size() > kNamed) {
    const std::size_t more = advised.size() - kNamed;
    out += " и еще " + Number(static_cast<std::int64_t>(more)) +
           Plural(more, " отрезок", " отрезка", " отрезков") + " (в таблице ниже)";
  }
  out += found.WithResale ? ", затем продайте." : ", дальше не чините.";
  return out;
}

// Who makes the repairs after the answer's: the first few, by their first repair.
std::string RestLine(const SmithSchedule& found, const Owners& owners,
                     std::span<const SmithRow> rows) {
  const std::uint32_t k = found.Lowest.Repairs;
  if (k >= found.RepairNumbers) return {};
  constexpr std::size_t kNamed = 3;
  std::vector<std::size_t> named;
  std::unordered_set<std::size_t> seen;
  for (const RepairRange& range : found.Ranges) {
    if (range.To <= k) continue;
    RepairRange rest = range;
    // Cuts off the part already advised: with the answer after 14 repairs, a range of 10–20 leaves
    // 15–20.
    rest.From = std::max(range.From, k + 1);
    owners.Split(rest, [&](std::uint32_t, std::uint32_t, std::size_t row) {
      // The insertion has to be tested first, so that smiths beyond the named ones are still
      // counted. That count decides the wording and the "и еще" number below.
      if (seen.insert(row).second && named.size() < kNamed) named.push_back(row);
    });
  }
  std::string who;
  for (std::size_t i = 0; i < named.size(); ++i) {
    // "и" joins the last name only when nobody is left out. With five smiths the result is three
    // names separated by commas, then "и еще 2".
    if (i > 0) who += (i + 1 == named.size() && seen.size() == named.size()) ? " и " : ", ";
    who += Called(rows, named[i]);
  }
  if (seen.size() > named.size()) who += " и еще " + Number(static_cast<std::int64_t>(seen.size() - named.size()));
  const std::uint32_t from = k + 1;
  const std::uint32_t to = found.RepairNumbers;
  return std::string(from == to ? "Ремонт " : "Ремонты ") + Repairs(from, to) +
         " в расписании для главного окна — у " + (seen.size() == 1 ? "кузнеца " : "кузнецов ") +
         who + ": " + (from == to ? "он нужен" : "они нужны") + " только расчету, чинить " +
         (k == 0 ? "невыгодно." : "дальше невыгодно.");
}

}  // namespace

std::vector<std::string> SmithVerdict::Lines() const {
  std::vector<std::string> lines;
  for (const std::string* line :
       {&Lowest, &Uses, &Spent, &Resale, &Advice, &Rest, &Bound, &MinimumSearch, &Wrapped}) {
    if (!line->empty()) lines.push_back(*line);
  }
  return lines;
}

SmithVerdict MakeSmithVerdict(const SmithSchedule& found, std::span<const Smith> smiths,
                              std::span<const SmithRow> rows) {
  SmithVerdict verdict;
  const Owners owners(smiths);
  const std::uint32_t k = found.Lowest.Repairs;
  for (const RepairRange& range : found.Ranges) {
    // The ranges are in order of repairs, so none after this one can matter. With an answer of 0
    // repairs the loop ends at once and the advice is empty.
    if (range.From > k) break;
    RepairRange advised = range;
    advised.To = std::min(range.To, k);
    owners.Split(advised, [&](std::uint32_t from, std::uint32_t to, std::size_t row) {
      // Pieces join only when smith, fee and percent all match and the repairs adjoin, because the
      // fee sum below multiplies one fee by the length of the whole stretch.
      if (!verdict.Advised.empty() && verdict.Advised.back().Row == row &&
          verdict.Advised.back().Fee == range.Fee && verdict.Advised.back().Percent == range.Percent &&
          verdict.Advised.back().To + 1 == from) {
        verdict.Advised.back().To = to;
        return;
      }
      verdict.Advised.push_back({from, to, range.Fee, range.Percent, row, Called(rows, row)});
    });
  }

  verdict.Lowest = LowestLine(found);
  verdict.Rest = RestLine(found, owners, rows);
  verdict.Bound = SearchBoundLabel(found);
  if (found.StartWraps) {
    // No state to advise: only what the schedule handed over holds, and where its sums wrap.
    verdict.Advised.clear();
    verdict.Wrapped = "Числа предмета выходят за 32 бита уже до ремонтов: цена одного боя без "
                      "ремонтов неверна.";
    return verdict;
  }
  verdict.Uses = UsesByThenLabel(found);
  verdict.Advice = AdviceLine(found, verdict.Advised);
  verdict.MinimumSearch = MinimumSearchNote(found);

  // The money and the resale at the answer's state, as the calculation reaches it.
  std::int64_t fees = 0;
  // Widened before multiplying, so the product is formed in 64 bits. Repairs 1–14 at a fee of 5
  // 000 add 5 000 x 14 = 70 000.
  for (const AdvisedRepairs& a : verdict.Advised) fees += std::int64_t{a.Fee} * (a.To - a.From + 1);
  const std::int64_t spent = std::int64_t{found.Item.Cost} + fees;
  verdict.Spent = "Потрачено: " + Number(spent) +
                  (k == 0 ? " — цена предмета"
                          : " — предмет " + Number(found.Item.Cost) + " и ремонты " + Number(fees));
  const Options options{found.WithResale, false};
  // The shared pointer has an empty owner and merely points at the found ranges, which avoids
  // copying what may be a million of them. It keeps nothing alive, so this schedule must not
  // outlast the caller's object.
  const Schedule repairs(static_cast<std::int32_t>(found.Item.MaxDurability),
                         std::shared_ptr<const std::vector<RepairRange>>(
                             std::shared_ptr<const void>(), &found.Ranges));
  // Only the resale and wrapping lines are filled in here, so an Error leaves the lines already
  // written in place.
  try {
    WorkingValues s = StartState(found.Item, options);
    if (found.WithResale) {
      std::optional<std::int32_t> resale;
      std::int64_t unusedDividend = 0;
      WalkCalculation(s, repairs, false, [&](const WorkingValues& state) {
        // Keeps the value from the first state with that many repairs; a later state with the same
        // count does not replace it.
        if (state.RecordedRepairs == k && !resale) resale = state.SellingPrice;
      }, &unusedDividend);
      if (resale) verdict.Resale = "Продать его тогда можно за " + Number(*resale);
    }
    // Uses a fresh start state, since the other one has been handed to the resale walk. It covers
    // the whole schedule, so the wrap reported may lie well past the answer.
    const std::optional<std::uint32_t> wrapped = FirstWrappedState(StartState(found.Item, options), repairs);
    if (wrapped) {
      verdict.Wrapped = *wrapped == 0
                            ? "Числа предмета выходят за 32 бита уже до ремонтов: цена одного боя "
                              "без ремонтов неверна."
                            : "Расчет до конца расписания: суммы выйдут за 32 бита после ремонта " +
                                  Number(*wrapped) + " — дальше числа неверны и ответа не меняют.";
    }
  } catch (const Error&) {
    // The search threw already for a start state that cannot be computed.
  }
  return verdict;
}

std::string StaleLine(unsigned reasons) {
  if (reasons == kFresh) return {};
  std::vector<std::string> what;
  if (reasons & kItemChanged) what.emplace_back("предмет в главном окне");
  if (reasons & kResaleChanged) what.emplace_back("«Учесть продажу»");
  if (reasons & kListChanged) what.emplace_back("список кузнецов");
  std::string out = what.size() == 1 ? "Ответ устарел: изменился " : "Ответ устарел: изменились ";
  // "Отметка" is feminine, so when it is the sole reason the verb changes its ending and the noun
  // is added before the option's name.
  if (reasons == kResaleChanged) out = "Ответ устарел: изменилась отметка ";
  for (std::size_t i = 0; i < what.size(); ++i) {
    // Three reasons read "a, b и c", two read "a и b".
    if (i > 0) out += i + 1 == what.size() ? " и " : ", ";
    out += what[i];
  }
  return out + ". Нажмите «Подобрать» снова.";
}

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
  // Both the cost and the number of repairs have to agree; an equal cost at another repair falls
  // through to the cases below.
  if (*stop == found.Lowest) return "С поиском минимума расчет покажет то же.";
  if (stop->Repairs < found.Lowest.Repairs) {
    return "С поиском минимума расчет остановится раньше, на первом росте цены: " +
           MarkLabel(*stop) + ".";
  }
  // What remains is a stop no earlier than the answer yet different from it, so the text names the
  // mark without speaking of an early stop.
  return "С поиском минимума расчет покажет " + MarkLabel(*stop) + ".";
}

}  // namespace calc
