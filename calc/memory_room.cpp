#include "memory_room.h"

#include <algorithm>
#include <cstdlib>

#include "errors.h"

namespace calc {

bool HasToolkitHeadroom(std::int64_t newRows) noexcept {
  const auto rows = static_cast<std::size_t>(std::max<std::int64_t>(newRows, 0));
  // Freed, the block goes back to the system or stays free in the heap; either way it is there
  // for the toolkit's own allocations. Volatile, so that the compiler cannot drop the pair and
  // assume success.
  void* volatile probe = std::malloc(kToolkitHeadroom + rows * kToolkitBytesPerRow);
  if (probe == nullptr) return false;
  std::free(probe);
  return true;
}

void RequireToolkitHeadroom(std::int64_t newRows) {
  if (!HasToolkitHeadroom(newRows)) throw OutOfMemoryError();
}

}  // namespace calc
