// Runs a command several times and prints its median wall time and its peak resident
// memory, start-up included: the figures a user feels.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "process_run.h"

int main(int argc, char* argv[]) {
  if (argc < 4 || std::string(argv[2]) != "--") {
    std::fprintf(stderr, "usage: measure-process RUNS -- COMMAND [ARGUMENTS]\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  std::vector<double> seconds;
  long peakKb = 0;
  for (int i = 0; i < runs; ++i) {
    bench::ProcessSample sample;
    if (!bench::RunProcess(argv + 3, &sample)) return 1;
    seconds.push_back(sample.seconds);
    peakKb = std::max(peakKb, sample.peakKb);
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("median %.3f s (min %.3f, max %.3f, %d runs), peak %.1f MB\n", seconds[runs / 2],
              seconds.front(), seconds.back(), runs, peakKb / 1024.0);
  return 0;
}
