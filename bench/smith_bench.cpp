// The smith search and the hand-over of its schedule at the supported maximum durability.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/session.h"
#include "calc/smith_list.h"
#include "calc/smith_list_edits.h"
#include "calc/smith_list_text.h"
#include "calc/smith_search.h"
#include "fake_window.h"
#include "smith_lists.h"

namespace {

// Nine smiths, one per percent, each dearer per percent than the one below it: none is ever
// outdone by another at every repair, so every pass weighs all nine.
std::vector<calc::SmithRow> NineSmiths() {
  const char* const fees[] = {"1500", "3200", "5000", "6900", "8900",
                              "11000", "13200", "15500", "17900"};
  std::vector<calc::SmithRow> rows;
  for (std::uint32_t i = 0; i < 9; ++i) rows.push_back({fees[i], (i + 1) * 10, "", ""});
  return rows;
}

// An item of the given maximum durability for "Подобрать": new and cheap as the fake window
// holds it, or worn down to one use and dear, where the cheapest state lies a thousand repairs
// in and the search takes several passes.
struct SearchItem {
  unsigned max;
  bool resale;
  bool wornAndDear;
};

// "Подобрать": the list read and the schedule found. At the supported maximum even the 10 %
// smith's uses pass 2^31 - 1 within about 20,000 repairs, so the passes stay short, and the
// rest of the million repairs is filled run by run. At 65,536 the cheapest fees and the 10 %
// smith's uses stay within it to the last repair, so every pass goes over every repair.
void FindSchedules(benchmark::State& state, SearchItem item,
                   const std::vector<calc::SmithRow>& rows) {
  FakeWindow window;
  window.WholeRangeOfANewItem(item.max);
  window.checked[Control::UseSellingLabel] = item.resale;
  if (item.wornAndDear) {
    window.texts[Control::StartCurrentDurabilityEnter] = "1";
    window.texts[Control::StartCostEnter] = "1000000000";
  }
  calc::SmithSchedule found;
  for (auto _ : state) {
    const calc::SmithListReading reading = calc::ReadSmithList(window.ItemTexts(), window.Options().WithResale, rows);
    found = calc::FindCheapestSchedule(*reading.Problem);
    benchmark::DoNotOptimize(found.Ranges.data());
  }
  state.counters["searched"] = found.SearchedRepairs;
  state.counters["bounded"] = found.Bounded ? 1 : 0;
  state.counters["ranges"] = static_cast<double>(found.Ranges.size());
  state.counters["lowest"] = found.Lowest.PrimeCost;
  state.counters["after"] = found.Lowest.Repairs;
}

void BM_SmithSearch(benchmark::State& state, SearchItem item) {
  FindSchedules(state, item, NineSmiths());
}
BENCHMARK_CAPTURE(BM_SmithSearch, full_new_resale, {calc::kMaxSupportedDurability, true, false})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmithSearch, full_new, {calc::kMaxSupportedDurability, false, false})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmithSearch, full_worn_dear, {calc::kMaxSupportedDurability, false, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmithSearch, at_65536_worn_dear, {65'536, false, true})
    ->Unit(benchmark::kMillisecond);


// "Подобрать" at the supported maximum for lists of 1 to 10,000 smiths, with every smith
// available for every repair or each for its own stretch ("Ремонты с", "по"): the new item,
// whose cheapest state is selling at once, and the item worn down to one use and dear;
// resale ticked, as the window starts.
void BM_SmithSearchList(benchmark::State& state, bool wornAndDear) {
  const auto count = static_cast<unsigned>(state.range(0));
  const unsigned max = calc::kMaxSupportedDurability;
  FindSchedules(state, {max, true, wornAndDear}, bench::ListOfSmiths(count, state.range(1) != 0, max));
}
BENCHMARK_CAPTURE(BM_SmithSearchList, new, false)
    ->ArgNames({"smiths", "ranges"})
    ->ArgsProduct({{1, 10, 100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmithSearchList, worn_dear, true)
    ->ArgNames({"smiths", "ranges"})
    ->ArgsProduct({{1, 10, 100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// "Перенести в расписание" of a schedule that changes smiths at every repair, a million
// ranges, onto a main window that holds a full schedule of its own.
void BM_SmithScheduleApply(benchmark::State& state) {
  const unsigned max = calc::kMaxSupportedDurability;
  FakeWindow item;
  item.WholeRangeOfANewItem(max);
  calc::SmithSchedule schedule;
  const calc::SmithProblem problem =
      *calc::ReadSmithList(item.ItemTexts(), item.Options().WithResale, NineSmiths()).Problem;
  schedule.Item = problem.Item;
  schedule.WithResale = problem.WithResale;
  for (std::uint32_t n = 1; n < max; ++n) {
    schedule.Ranges.push_back(n % 2 == 1 ? calc::RepairRange{n, n, 1500, 10}
                                         : calc::RepairRange{n, n, 17900, 90});
  }
  const auto shared = std::make_shared<const calc::SmithSchedule>(schedule);
  for (auto _ : state) {
    state.PauseTiming();
    auto calc = std::make_unique<calc::Session>();
    FakeWindow window;
    window.WholeRangeOfANewItem(max);
    window.AddRepairsClick(*calc);
    state.ResumeTiming();
    const std::string message = window.ApplySmithSchedule(*calc, shared);
    if (!message.empty()) state.SkipWithError("refused");
    benchmark::DoNotOptimize(message.data());
    state.PauseTiming();
    calc.reset();
    state.ResumeTiming();
  }
  state.counters["ranges"] = static_cast<double>(schedule.Ranges.size());
}
BENCHMARK(BM_SmithScheduleApply)->Unit(benchmark::kMillisecond);

// The smiths' store's text at 100,000 rows: reading it as the program starts, and writing it
// again after one add (the store writes once per change).
std::vector<calc::SmithRow> ManySmiths(std::size_t count) {
  std::vector<calc::SmithRow> rows;
  rows.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    rows.emplace_back(std::to_string(1000 + i), static_cast<std::uint32_t>(i % 9 + 1) * 10, "", "",
                      "Кузнец " + std::to_string(i));
  }
  return rows;
}

void BM_SmithStoreTextRead(benchmark::State& state) {
  const std::string text = calc::SmithListText(ManySmiths(100000));
  for (auto _ : state) {
    const calc::SmithListTextReading reading = calc::ReadSmithListText(text);
    benchmark::DoNotOptimize(reading.Rows.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SmithStoreTextRead)->Unit(benchmark::kMillisecond);

void BM_SmithStoreTextAddAndWrite(benchmark::State& state) {
  std::vector<calc::SmithRow> rows = ManySmiths(100000);
  for (auto _ : state) {
    const calc::SmithListEdit add = calc::AppendEdit(rows, {"1", 10});
    calc::ApplyEdit(rows, add);
    const std::string text = calc::SmithListText(rows);
    benchmark::DoNotOptimize(text.data());
    state.PauseTiming();
    rows.pop_back();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SmithStoreTextAddAndWrite)->Unit(benchmark::kMillisecond);

// A file of the earlier format that claims 2^31 - 1 rows and holds one: the time of one row.
void BM_SmithStoreTextHugeSize(benchmark::State& state) {
  const std::string text =
      "[smiths]\n1\\fee=11776\n1\\percent=60\n1\\from=\n1\\to=\nsize=2147483647\n";
  for (auto _ : state) {
    const calc::SmithListTextReading reading = calc::ReadSmithListText(text);
    benchmark::DoNotOptimize(reading.Rows.data());
  }
}
BENCHMARK(BM_SmithStoreTextHugeSize)->Unit(benchmark::kMicrosecond);

}  // namespace
