#include "schedule.h"

#include <new>

#include "errors.h"

namespace calc {

void Schedule::Resize(std::int32_t length) {
  // The supported maximum lies far below the hard limit of 2^28 entries, so one test
  // covers both.
  static_assert(kMaxSupportedDurability < (1u << 28));
  if (length < 0 || static_cast<std::uint32_t>(length) > kMaxSupportedDurability) {
    throw RangeError();
  }
  try {
    steps_.resize(static_cast<std::size_t>(length));  // strong guarantee: unchanged on failure
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryError();
  }
}

void Schedule::Reserve(std::int32_t length) {
  if (length <= 0) return;
  try {
    steps_.reserve(static_cast<std::size_t>(length));
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryError();
  }
}

void Schedule::Clear() {
  steps_.clear();
  steps_.shrink_to_fit();
}

}  // namespace calc
