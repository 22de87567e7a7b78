// The smith search and the hand-over of its schedule at the supported maximum durability.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_window.h"
#include "calc/calculator.h"
#include "calc/smith_list.h"
#include "calc/smith_search.h"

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

// "Подобрать": the list read and the schedule found. At the supported maximum the uses pass
// 2^31 - 1 within some thousand repairs, so the 32-bit bound keeps the search short and the
// schedule of the million repairs takes most of the time. 65,536 is about the largest item
// the bound lets the search go through to the end.
void BM_SmithSearch(benchmark::State& state) {
  BenchWindow window(static_cast<unsigned>(state.range(0)));
  window.checked[calc::Control::UseSellingLabel] = state.range(1) != 0;
  const std::vector<calc::SmithRow> rows = NineSmiths();
  calc::SmithSchedule found;
  for (auto _ : state) {
    const calc::SmithListReading reading = calc::ReadSmithList(window, rows);
    found = calc::FindCheapestSchedule(*reading.Problem);
    benchmark::DoNotOptimize(found.Ranges.data());
  }
  state.counters["searched"] = found.SearchedRepairs;
  state.counters["ranges"] = static_cast<double>(found.Ranges.size());
  state.counters["lowest"] = found.Lowest.PrimeCost;
  state.counters["after"] = found.Lowest.Repairs;
}
BENCHMARK(BM_SmithSearch)
    ->ArgNames({"max", "resale"})
    ->Args({calc::kMaxSupportedDurability, 1})
    ->Args({calc::kMaxSupportedDurability, 0})
    ->Args({65'536, 1})
    ->Args({65'536, 0})
    ->Unit(benchmark::kMillisecond);

// "Перенести в расписание" of a schedule that changes smiths at every repair, a million
// ranges, onto a main window that holds a full schedule of its own.
void BM_SmithScheduleApply(benchmark::State& state) {
  const unsigned max = calc::kMaxSupportedDurability;
  BenchWindow item(max);
  calc::SmithSchedule schedule;
  schedule.Item = calc::ReadSmithList(item, NineSmiths()).Problem->Item;
  for (std::uint32_t n = 1; n < max; ++n) {
    schedule.Ranges.push_back(n % 2 == 1 ? calc::SmithRange{n, n, 1500, 10}
                                         : calc::SmithRange{n, n, 17900, 90});
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto calc = std::make_unique<calc::Calculator>();
    BenchWindow window(max);
    calc->AddRepairsClick(window);
    state.ResumeTiming();
    const std::string message = calc->ApplySmithSchedule(window, schedule);
    benchmark::DoNotOptimize(message.data());
    state.PauseTiming();
    calc.reset();
    state.ResumeTiming();
  }
  state.counters["ranges"] = static_cast<double>(schedule.Ranges.size());
}
BENCHMARK(BM_SmithScheduleApply)->Unit(benchmark::kMillisecond);

}  // namespace
