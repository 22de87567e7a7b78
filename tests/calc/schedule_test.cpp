#include "calc/schedule.h"

#include <gtest/gtest.h>
#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "calc/errors.h"

namespace {

using calc::Schedule;

// Under AddressSanitizer the address-space bound below starves the sanitizer itself, which
// then deadlocks instead of letting the resize fail.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(Schedule, ResizeKeepsWhatFitsAndZeroFills) {
  Schedule schedule;
  schedule.Resize(80);
  for (std::size_t i = 0; i < 79; ++i) schedule[i] = {60, 11776};
  schedule.Resize(50);
  schedule.Resize(80);
  EXPECT_EQ(schedule.Length(), 80);
  EXPECT_EQ(schedule[49].Percent, 60u);
  EXPECT_EQ(schedule[49].Fee, 11776u);
  EXPECT_EQ(schedule[50].Percent, 0u);
  EXPECT_EQ(schedule[79].Fee, 0u);
}

class ScheduleRangeTest : public testing::TestWithParam<std::int64_t> {};

TEST_P(ScheduleRangeTest, FailsWithRangeErrorAndStaysAsItWas) {
  Schedule schedule;
  schedule.Resize(3);
  schedule[1] = {30, 7};
  try {
    schedule.Resize(static_cast<std::int32_t>(static_cast<std::uint32_t>(GetParam())));
    FAIL() << "resized to " << GetParam();
  } catch (const calc::RangeError& e) {
    EXPECT_STREQ(e.what(), "Range check error");
  }
  EXPECT_EQ(schedule.Length(), 3);
  EXPECT_EQ(schedule[1].Percent, 30u);
}

// Negative as a signed count, the hard limit of 2^28, and one above the supported maximum.
INSTANTIATE_TEST_SUITE_P(Lengths, ScheduleRangeTest,
                         testing::Values(4294967295, 2147483648, 268435456,
                                         calc::kMaxSupportedDurability + 1));

TEST(Schedule, HoldsTheSupportedMaximum) {
  Schedule schedule;
  schedule.Resize(static_cast<std::int32_t>(calc::kMaxSupportedDurability));
  EXPECT_EQ(schedule.Length(), static_cast<std::int32_t>(calc::kMaxSupportedDurability));
}

#ifdef __linux__  // bounds the address space through /proc and setrlimit
// Address space bounded just above what the process maps now, so the resize cannot get its
// memory; the child process reports by its exit code.
[[noreturn]] void ResizeWithoutMemory() {
  Schedule schedule;
  schedule.Resize(2);
  schedule[0] = {10, 1};
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  statm >> pages;
  const auto limit = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + (2 << 20));
  const rlimit bound{limit, limit};
  setrlimit(RLIMIT_AS, &bound);
  int code = 1;
  try {
    schedule.Resize(static_cast<std::int32_t>(calc::kMaxSupportedDurability));
  } catch (const calc::OutOfMemoryError& e) {
    const bool kept = schedule.Length() == 2 && schedule[0].Percent == 10;
    code = kept && std::string(e.what()) == "Out of memory" ? 0 : 2;
  } catch (...) {
    code = 3;
  }
  std::_Exit(code);
}

TEST(ScheduleDeathTest, FailedAllocationIsOutOfMemoryAndKeepsTheSchedule) {
  if (kAddressSanitizer) GTEST_SKIP() << "no address-space bound under AddressSanitizer";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ResizeWithoutMemory(), testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
