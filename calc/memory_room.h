#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace calc {

// What the window's toolkit may still ask for after one of the big steps. Qt is not safe
// against a failed allocation inside its views and painting, so a step that would leave less
// than this fails before it changes anything: room to paint the windows and show a box, and
// for each new row of the grid its header section (8 bytes, twice over while its list grows).
inline constexpr std::size_t kToolkitHeadroom = std::size_t{16} << 20;
inline constexpr std::size_t kToolkitBytesPerRow = 16;

// Whether the headroom for `newRows` more rows of the grid, and `moreBytes` besides, can still
// be allocated; the test gives it back at once.
bool HasToolkitHeadroom(std::int64_t newRows = 0, std::size_t moreBytes = 0) noexcept;

// Throws OutOfMemoryError unless HasToolkitHeadroom(newRows, moreBytes).
void RequireToolkitHeadroom(std::int64_t newRows = 0, std::size_t moreBytes = 0);

// Asks the system to back the whole 2 MB pages within a large block not yet written with
// pages of that size, where it has them (Linux's transparent huge pages, on request): the
// block's first writes then take one fault for each 2 MB instead of one for each 4 KB, which
// at a few microseconds a fault is most of the time of filling a new block of megabytes.
// Nothing elsewhere, and nothing changes in what the block holds.
void AdviseHugePages(void* block, std::size_t bytes) noexcept;

// An allocator for the few large blocks made anew and filled at once (the walk's states): a
// block of 4 MB or more takes whole 2 MB pages, from a 2 MB boundary on, and is advised whole
// (AdviseHugePages), so that all of it can be in pages of that size (a last page short of
// 2 MB would be filled 4 KB at a time); a smaller one comes as std::allocator gives it.
template <typename T>
struct LargePageAllocator {
  using value_type = T;

  LargePageAllocator() = default;
  template <typename U>
  explicit LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (!Large(n)) return std::allocator<T>().allocate(n);
    void* block = ::operator new(Pages(n), std::align_val_t(kHugePage));
    AdviseHugePages(block, Pages(n));
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t n) noexcept {
    if (!Large(n)) {
      std::allocator<T>().deallocate(block, n);
      return;
    }
    ::operator delete(block, Pages(n), std::align_val_t(kHugePage));
  }
  bool operator==(const LargePageAllocator&) const = default;

 private:
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;
  static bool Large(std::size_t n) { return n * sizeof(T) >= 2 * kHugePage; }
  static std::size_t Pages(std::size_t n) {
    return (n * sizeof(T) + kHugePage - 1) / kHugePage * kHugePage;
  }
};

}  // namespace calc
