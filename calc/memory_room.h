#pragma once

#include <cstddef>
#include <cstdint>

namespace calc {

// What the window's toolkit may still ask for after one of the big steps. Qt is not safe
// against a failed allocation inside its views and painting, so a step that would leave less
// than this fails before it changes anything: room to paint the windows and show a box, and
// for each new row of the grid its header section (8 bytes, twice over while its list grows).
inline constexpr std::size_t kToolkitHeadroom = std::size_t{16} << 20;
inline constexpr std::size_t kToolkitBytesPerRow = 16;

// Whether the headroom for `newRows` more rows of the grid can still be allocated; the test
// gives it back at once.
bool HasToolkitHeadroom(std::int64_t newRows = 0) noexcept;

// Throws OutOfMemoryError unless HasToolkitHeadroom(newRows).
void RequireToolkitHeadroom(std::int64_t newRows = 0);

// Asks the system to back the whole 2 MB pages within a large block not yet written with
// pages of that size, where it has them (Linux's transparent huge pages, on request): the
// block's first writes then take one fault for each 2 MB instead of one for each 4 KB, which
// at a few microseconds a fault is most of the time of filling a new block of megabytes.
// Nothing elsewhere, and nothing changes in what the block holds.
void AdviseHugePages(void* block, std::size_t bytes) noexcept;

}  // namespace calc
