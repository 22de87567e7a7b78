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

  std::vector<double> timeA;
  std::vector<double> timeB;
  std::vector<double> ratios;  // of each pair
  std::vector<double> cpuA;
  std::vector<double> cpuB;
  std::vector<double> cpuRatios;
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
    timeA.push_back(sa.seconds);
    timeB.push_back(sb.seconds);
    ratios.push_back(sa.seconds / sb.seconds);
    cpuA.push_back(sa.cpuSeconds);
    cpuB.push_back(sb.cpuSeconds);
    cpuRatios.push_back(sa.cpuSeconds / sb.cpuSeconds);
    peakA = std::max(peakA, sa.peakKb);
    peakB = std::max(peakB, sb.peakKb);
  }
  const double medianA = Median(timeA);
  const double medianB = Median(timeB);
  // The ratio is the median of the pairs' own: each pair ran back to back, under one load.
  std::printf("%-9s time %.3fx (medians %.1f ms vs %.1f ms)   peak memory %.3fx (%.1f MB vs "
              "%.1f MB)   %d pairs\n",
              label, Median(ratios), medianA * 1000, medianB * 1000,
              static_cast<double>(peakA) / static_cast<double>(peakB), peakA / 1024.0,
              peakB / 1024.0, runs);
  // Processor time counts every thread's: a program that hands work to a second core spends
  // no less of it, only less wall time.
  std::printf("%-9s processor time %.3fx (medians %.1f ms vs %.1f ms)\n", "",
              Median(cpuRatios), Median(cpuA) * 1000, Median(cpuB) * 1000);
  return 0;
}
