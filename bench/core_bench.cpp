// The core at three sizes: the default item, a large one and the supported maximum.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_window.h"
#include "calc/calculator.h"
#include "calc/convert.h"
#include "calc/schedule.h"
#include "calc/table_export.h"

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
    auto calc = std::make_unique<calc::Calculator>();
    BenchWindow window(max);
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
  OnFreshCalculator(state, [&bytes](calc::Calculator& calc, BenchWindow& window) {
    calc.AddRepairsClick(window);
    bytes = calc.Table().MemoryUsed();
  });
  state.counters["table_bytes_per_row"] = static_cast<double>(bytes) / (state.range(0) + 1);
}
BENCHMARK(BM_FirstAdd)->Apply(Sizes);

// One calculation over the whole schedule, minimum search off: every row is written.
void BM_Calculation(benchmark::State& state) {
  const auto max = static_cast<unsigned>(state.range(0));
  calc::Calculator calc;
  BenchWindow window(max);
  calc.AddRepairsClick(window);
  for (auto _ : state) calc.StartCalculationClick(window);
  state.counters["rows"] = static_cast<double>(calc.Table().RowCount());
}
BENCHMARK(BM_Calculation)->Apply(Sizes);

// What a user waits for at full size: the first add and the calculation together.
void BM_AddAndCalculate(benchmark::State& state) {
  OnFreshCalculator(state, [](calc::Calculator& calc, BenchWindow& window) {
    calc.AddRepairsClick(window);
    calc.StartCalculationClick(window);
  });
}
BENCHMARK(BM_AddAndCalculate)->Apply(Sizes);

// The text of every row after a calculation over the whole schedule: what the grid's menu
// puts on the clipboard and into a CSV file.
template <std::string (*Export)(const calc::ResultTable&)>
void BM_Export(benchmark::State& state) {
  calc::Calculator calc;
  BenchWindow window(static_cast<unsigned>(state.range(0)));
  calc.AddRepairsClick(window);
  calc.StartCalculationClick(window);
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
