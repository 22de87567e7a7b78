#include "memory_room.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "errors.h"

namespace calc {

#if defined(__SANITIZE_ADDRESS__)
#define TOLVENAR_PROBE_MEMORY 0
#elif defined(__EMSCRIPTEN__)
// In WebAssembly no toolkit shares the heap, and the probe would grow the module's memory,
// which never shrinks, by the whole headroom for good.
#define TOLVENAR_PROBE_MEMORY 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVENAR_PROBE_MEMORY 0
#endif
#endif
#ifndef TOLVENAR_PROBE_MEMORY
#define TOLVENAR_PROBE_MEMORY 1
#endif

bool HasToolkitHeadroom(std::int64_t newRows, std::size_t moreBytes) noexcept {
  // Under AddressSanitizer, which keeps a shadow of each block it hands out and takes back,
  // the probe (7 us otherwise) costs thousands of times more, and no address-space limit
  // works there anyway.
  if (!TOLVENAR_PROBE_MEMORY) return true;
  const auto rows = static_cast<std::size_t>(std::max<std::int64_t>(newRows, 0));
  // Freed, the block goes back to the system or stays free in the heap; either way it is there
  // for the toolkit's own allocations. Volatile, so that the compiler cannot drop the pair and
  // assume success.
  const std::size_t bytes = kToolkitHeadroom + rows * kToolkitBytesPerRow;
  if (moreBytes > SIZE_MAX - bytes) return false;
  void* volatile probe = std::malloc(bytes + moreBytes);
  if (probe == nullptr) return false;
  std::free(probe);
  return true;
}

void RequireToolkitHeadroom(std::int64_t newRows, std::size_t moreBytes) {
  if (!HasToolkitHeadroom(newRows, moreBytes)) throw OutOfMemoryError();
}

void AdviseHugePages(void* block, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (begin + bytes) & ~(kHugePage - 1);
  // A hint: a system without the pages, or that declines, changes nothing.
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}

}  // namespace calc
