// The core at three sizes: the default item, a large one and the supported maximum.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "calc/session.h"
#include "calc/convert.h"
#include "calc/cost_rules.h"
#include "calc/cost_walk.h"
#include "calc/schedule.h"
#include "calc/table_export.h"
#include "fake_window.h"

namespace {

void Sizes(benchmark::internal::Benchmark* bench) {
  bench->Arg(80)->Arg(10'000)->Arg(calc::kMaxSupportedDurability)->Unit(benchmark::kMillisecond);
}

void BM_StrToInt(benchmark::State& state) {
  const std::string texts[] = {"80", "1048559", "  -2147483648", "$FFFFFFFF", "0x7fffffff"};
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(calc::StrToInt(text));
  }
  state.SetItemsProcessed(state.iterations() * std::size(texts));
}
BENCHMARK(BM_StrToInt);

// Times `work` on a fresh calculator and window in every iteration; making and freeing them
// is left out.
template <typename Work>
void OnFreshCalculator(benchmark::State& state, Work work) {
  const auto max = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto calc = std::make_unique<calc::Session>();
    FakeWindow window;
    window.WholeRangeOfANewItem(max);
    state.ResumeTiming();
    work(*calc, window);
    state.PauseTiming();
    calc.reset();
    state.ResumeTiming();
  }
}

// The first add of a schedule: sizes the schedule and the table, writes every row.
void BM_FirstAdd(benchmark::State& state) {
  std::size_t bytes = 0;
  OnFreshCalculator(state, [&bytes](calc::Session& calc, FakeWindow& window) {
    window.AddRepairsClick(calc);
    bytes = calc.Table().MemoryUsed();
  });
  state.counters["table_bytes_per_row"] = static_cast<double>(bytes) / (state.range(0) + 1);
}
BENCHMARK(BM_FirstAdd)->Apply(Sizes);

// A calculator with an item of the given size entered and its whole schedule added.
struct AddedSchedule {
  explicit AddedSchedule(unsigned max, bool minimumSearch = false) {
    window.WholeRangeOfANewItem(max);
    window.checked[Control::UseMinimumSearch] = minimumSearch;
    window.AddRepairsClick(calc);
  }
  calc::Session calc;
  FakeWindow window;
};

// One calculation over the whole schedule, minimum search off: every row is written, and the
// walk is recorded as it goes.
void BM_Calculation(benchmark::State& state) {
  AddedSchedule added(static_cast<unsigned>(state.range(0)));
  for (auto _ : state) added.window.StartCalculationClick(added.calc);
  const calc::CostWalk& walk = *added.calc.Walk();
  state.counters["rows"] = static_cast<double>(added.calc.Table().RowCount());
  state.counters["walk_bytes_per_state"] =
      static_cast<double>(walk.MemoryUsed()) / static_cast<double>(walk.States().size());
}
BENCHMARK(BM_Calculation)->Apply(Sizes);

// Minimum search on: the run stops at the first rise (after 6847 repairs at the supported
// maximum) and the walk goes on alone to the last repair.
void BM_CalculationMinimumSearch(benchmark::State& state) {
  AddedSchedule added(static_cast<unsigned>(state.range(0)), true);
  for (auto _ : state) added.window.StartCalculationClick(added.calc);
  state.counters["rows"] = static_cast<double>(added.calc.Table().RowCount());
  state.counters["walk_states"] = static_cast<double>(added.calc.Walk()->States().size());
}
BENCHMARK(BM_CalculationMinimumSearch)->Apply(Sizes);

// What recording adds to a run that walks everything itself: one state kept per repair.
void BM_WalkRecording(benchmark::State& state) {
  const auto max = static_cast<unsigned>(state.range(0));
  const AddedSchedule added(max);
  const calc::Schedule& repairs = added.calc.Repairs();
  calc::WorkingValues v = added.calc.Values();
  v.RepairCount = repairs.Length();  // the end of the walk: nothing follows
  for (auto _ : state) {
    calc::WalkRecorder recorder(repairs);
    for (unsigned k = 1; k < max; ++k) recorder.Leave(v);
    benchmark::DoNotOptimize(recorder.Finish(v, repairs, 0));
  }
}
BENCHMARK(BM_WalkRecording)->Apply(Sizes);

// The most the walk adds: computed alone from the start state to the last repair, as when
// minimum search stops at once.
void BM_WholeWalkAlone(benchmark::State& state) {
  const AddedSchedule added(static_cast<unsigned>(state.range(0)));
  const calc::Schedule& repairs = added.calc.Repairs();
  calc::WorkingValues start = added.calc.Values();
  start.MaxDurability = start.StartMaxDurability;
  calc::ComputeSellingPrice(start);
  start.TotalCost = start.StartCost;
  start.TotalUses = static_cast<std::int32_t>(start.StartCurrentDurability);
  start.SellingUsed = 1;
  start.RepairCount = 0;
  calc::ComputePrimeCost(start);
  std::shared_ptr<const calc::CostWalk> walk;
  for (auto _ : state) walk = calc::WalkRecorder(repairs).Finish(start, repairs, 0);
  state.counters["states"] = static_cast<double>(walk->States().size());
  state.counters["bytes_per_state"] =
      static_cast<double>(walk->MemoryUsed()) / static_cast<double>(walk->States().size());
}
BENCHMARK(BM_WholeWalkAlone)->Apply(Sizes);

// The walk is finished when first asked for, by the chart or anyone else: after a calculation
// that wrote every state into the table, and after one that stopped at once (minimum search,
// a first repair that costs too much), where all the rest is computed anew.
void BM_WalkWhenAsked(benchmark::State& state, bool stopsAtOnce) {
  const auto max = static_cast<unsigned>(state.range(0));
  AddedSchedule added(max, stopsAtOnce);
  if (stopsAtOnce) {
    added.window.Range("1", "1");
    added.window.texts[Control::SmithFeeEnter] = "2000000000";
    added.window.AddRepairsClick(added.calc);
  }
  std::size_t states = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    added.window.StartCalculationClick(added.calc);
    state.ResumeTiming();
    const auto walk = added.calc.Walk();
    states = walk->States().size();
    bytes = walk->MemoryUsed();
  }
  state.counters["rows"] = static_cast<double>(added.calc.Table().RowCount());
  state.counters["states"] = static_cast<double>(states);
  state.counters["bytes_per_state"] = static_cast<double>(bytes) / static_cast<double>(states);
}
BENCHMARK_CAPTURE(BM_WalkWhenAsked, WrittenByTheRun, false)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_WalkWhenAsked, RunStoppedAtOnce, true)->Apply(Sizes);

// What a user waits for at full size: the first add and the calculation together.
void BM_AddAndCalculate(benchmark::State& state) {
  OnFreshCalculator(state, [](calc::Session& calc, FakeWindow& window) {
    window.AddRepairsClick(calc);
    window.StartCalculationClick(calc);
  });
}
BENCHMARK(BM_AddAndCalculate)->Apply(Sizes);

// The text of every row after a calculation over the whole schedule: what the grid's menu
// puts on the clipboard and into a CSV file.
template <std::string (*Export)(const calc::ResultTable&)>
void BM_Export(benchmark::State& state) {
  calc::Session calc;
  FakeWindow window;
  window.WholeRangeOfANewItem(static_cast<unsigned>(state.range(0)));
  window.AddRepairsClick(calc);
  window.StartCalculationClick(calc);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = Export(calc.Table());
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["rows"] = static_cast<double>(calc.Table().RowCount());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Export<calc::TableAsTabSeparated>)->Name("BM_TabSeparatedText")->Apply(Sizes);
BENCHMARK(BM_Export<calc::TableAsCsv>)->Name("BM_CsvText")->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
