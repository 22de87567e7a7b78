// Item files: reading and writing one whose schedule gives every repair a smith of its own,
// the largest text an item of each size makes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "calc/item_file.h"
#include "calc/working_values.h"

namespace {

// Times the writing and the reading of item files at three sizes. Both benchmarks take their input
// from one builder, which gives repairs 1 to max - 1 a range each and alternates between two fees
// and percents, so that no two neighbours are alike; a max of 80 makes 79 ranges.
calc::ItemFile EverySmithItsOwn(std::uint32_t max) {
  calc::ItemFile file;
  file.Name = "Меч";
  file.Item = {max, max, 29440, 19136, max};
  file.Options = {true, true};
  for (std::uint32_t repair = 1; repair < max; ++repair) {
    file.Ranges.push_back(repair % 2 != 0 ? calc::RepairRange{repair, repair, 11776, 60}
                                          : calc::RepairRange{repair, repair, 9000, 50});
  }
  return file;
}

void ItemSizes(benchmark::internal::Benchmark* bench) {
  bench->Arg(80)->Arg(10'000)->Arg(calc::kMaxSupportedDurability)->Unit(benchmark::kMillisecond);
}

void BM_ItemFileWrite(benchmark::State& state) {
  // Built before the loop, so that only the writing is timed.
  const calc::ItemFile file = EverySmithItsOwn(static_cast<std::uint32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(calc::WriteItemFile(file));
}
BENCHMARK(BM_ItemFileWrite)->Apply(ItemSizes);

void BM_ItemFileRead(benchmark::State& state) {
  // The reader is given the writer's own output; a reading without a file is reported as an error.
  const std::string text =
      calc::WriteItemFile(EverySmithItsOwn(static_cast<std::uint32_t>(state.range(0))));
  for (auto _ : state) {
    const calc::ItemFileReading reading = calc::ReadItemFile(text);
    if (!reading.File) state.SkipWithError(reading.Problem.c_str());
    benchmark::DoNotOptimize(reading);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ItemFileRead)->Apply(ItemSizes);

}  // namespace
