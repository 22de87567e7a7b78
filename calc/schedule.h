#pragma once

#include <cstdint>
#include <vector>

namespace calc {

// The largest maximum durability the program supports: the schedule and the result table
// (rows 0 to this value) must both fit. A first add above it fails with the range error.
inline constexpr std::uint32_t kMaxSupportedDurability = 1'048'559;

// One repair's terms; an entry no add has written holds zeros.
struct RepairStep {
  std::uint32_t Percent = 0;
  std::uint32_t Fee = 0;
};

// The repair schedule: entry n - 1 belongs to repair number n.
class Schedule {
 public:
  // Keeps the entries that fit and zero-fills new ones. A length that is negative, of 2^28
  // or more, or above kMaxSupportedDurability throws RangeError; a failed allocation throws
  // OutOfMemoryError. On failure the schedule stays as it was.
  void Resize(std::int32_t length);
  // Takes room for `length` entries ahead of a Resize to it, which then cannot fail for memory;
  // a failed allocation throws OutOfMemoryError and changes nothing.
  void Reserve(std::int32_t length);
  // Forgets every entry and releases the memory.
  void Clear();

  std::int32_t Length() const { return static_cast<std::int32_t>(steps_.size()); }
  const RepairStep& operator[](std::size_t index) const { return steps_[index]; }
  RepairStep& operator[](std::size_t index) { return steps_[index]; }

 private:
  std::vector<RepairStep> steps_;
};

}  // namespace calc
