// Runs a command several times and prints its median wall time and its peak resident
// memory, start-up included: the figures a user feels.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
  if (argc < 4 || std::string(argv[2]) != "--") {
    std::fprintf(stderr, "usage: measure-process RUNS -- COMMAND [ARGUMENTS]\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  std::vector<double> seconds;
  long peakKb = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      execvp(argv[3], argv + 3);
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    peakKb = std::max(peakKb, usage.ru_maxrss);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "%s failed\n", argv[3]);
      return 1;
    }
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("median %.3f s (min %.3f, max %.3f, %d runs), peak %.1f MB\n", seconds[runs / 2],
              seconds.front(), seconds.back(), runs, peakKb / 1024.0);
  return 0;
}
