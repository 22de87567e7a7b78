#pragma once

// One run of a command as a whole process, its output discarded: its wall time, the processor
// time of all its threads, and its peak resident memory, start-up included.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>

namespace bench {

struct ProcessSample {
  double seconds = 0;
  double cpuSeconds = 0;  // user and system
  long peakKb = 0;
};

// False, with a line on standard error, when the command does not exit with 0.
inline bool RunProcess(char* const* command, ProcessSample* sample) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(command[0], command);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  sample->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto cpu = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  sample->cpuSeconds = cpu(usage.ru_utime) + cpu(usage.ru_stime);
  sample->peakKb = usage.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", command[0]);
    return false;
  }
  return true;
}

}  // namespace bench
