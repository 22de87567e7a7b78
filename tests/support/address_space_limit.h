#pragma once

// Bounds the process's address space for a while, to run a step short of memory. Linux only,
// and not under the sanitizers, whose terabytes of shadow memory no limit leaves room for:
// TOLVENAR_LIMITS_WORK says whether it works here.

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#define TOLVENAR_LIMITS_WORK 1
#else
#define TOLVENAR_LIMITS_WORK 0
#endif

#if TOLVENAR_LIMITS_WORK
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

namespace test_support {

// While it lives, the process may map only `spare` bytes more than it holds now. Only the soft
// limit is lowered, so that it can be lifted again.
class AddressSpaceLimit {
 public:
  static constexpr std::int64_t kMiB = std::int64_t{1} << 20;

  explicit AddressSpaceLimit(std::int64_t spare) {
    getrlimit(RLIMIT_AS, &saved_);
#if defined(__GLIBC__)
    malloc_trim(0);  // what the heap holds free would count as spare
#endif
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    statm >> pages;
    rlimit limited = saved_;
    limited.rlim_cur = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + spare);
    setrlimit(RLIMIT_AS, &limited);
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

 private:
  rlimit saved_{};
};

}  // namespace test_support
#endif
