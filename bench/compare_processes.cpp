// Runs two commands in turn, as whole processes, and prints how the first compares with the
// second: the median of the ratios of wall time of each pair of runs, with the median times,
// the ratio of the peak resident memory, and on a line of its own the median ratio of the
// processor time of all their threads. The runs alternate, ABBA, so that a slow stretch
// of a shared machine falls on both alike; pin both to the same cores from outside (taskset).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "process_run.h"

namespace {

using Sample = bench::ProcessSample;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value a fraction q of the way through the sorted values, between the two nearest.
double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  const double at = q * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(at);
  const std::size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

// One measure of every pair of runs: A's, B's and the pair's ratio. The comparison is the
// median of the pairs' own ratios, as each pair ran back to back, under one load.
struct Paired {
  std::vector<double> a;
  std::vector<double> b;
  std::vector<double> ratios;

  void Add(double valueA, double valueB) {
    a.push_back(valueA);
    b.push_back(valueB);
    ratios.push_back(valueA / valueB);
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  const char* label = "";
  int at = 1;
  if (at + 1 < argc && std::strcmp(argv[at], "--label") == 0) {
    label = argv[at + 1];
    at += 2;
  }
  // RUNS -- A ... -- B ...
  std::vector<char*> a;
  std::vector<char*> b;
  const int runs = at < argc ? std::atoi(argv[at]) : 0;
  int i = at + 1;
  if (i < argc && std::strcmp(argv[i], "--") == 0) {
    for (++i; i < argc && std::strcmp(argv[i], "--") != 0; ++i) a.push_back(argv[i]);
    for (++i; i < argc; ++i) b.push_back(argv[i]);
  }
  if (runs < 1 || a.empty() || b.empty()) {
    std::fprintf(stderr, "usage: compare-processes [--label NAME] RUNS -- A [ARGS] -- B [ARGS]\n");
    return 2;
  }
  a.push_back(nullptr);
  b.push_back(nullptr);

  Paired wall;  // seconds
  Paired cpu;   // processor seconds of all threads
  long peakA = 0;
  long peakB = 0;
  for (int run = 0; run < runs; ++run) {
    Sample sa;
    Sample sb;
    const bool aFirst = run % 4 == 0 || run % 4 == 3;
    if (aFirst ? !(bench::RunProcess(a.data(), &sa) && bench::RunProcess(b.data(), &sb))
               : !(bench::RunProcess(b.data(), &sb) && bench::RunProcess(a.data(), &sa))) {
      return 1;
    }
    wall.Add(sa.seconds, sb.seconds);
    cpu.Add(sa.cpuSeconds, sb.cpuSeconds);
    peakA = std::max(peakA, sa.peakKb);
    peakB = std::max(peakB, sb.peakKb);
  }
  // The spread is that of the pairs' ratios between their quartiles: the middle half of them.
  std::printf("%-9s time %.3fx (quartiles %.3f-%.3f; medians %.1f ms vs %.1f ms)   peak memory "
              "%.3fx (%.1f MB vs %.1f MB)   %d pairs\n",
              label, Median(wall.ratios), Quantile(wall.ratios, 0.25), Quantile(wall.ratios, 0.75),
              Median(wall.a) * 1000, Median(wall.b) * 1000,
              static_cast<double>(peakA) / static_cast<double>(peakB), peakA / 1024.0,
              peakB / 1024.0, runs);
  // Processor time counts every thread's: a program that hands work to a second core spends
  // no less of it, only less wall time.
  std::printf("%-9s processor time %.3fx (medians %.1f ms vs %.1f ms)\n", "",
              Median(cpu.ratios), Median(cpu.a) * 1000, Median(cpu.b) * 1000);
  return 0;
}
