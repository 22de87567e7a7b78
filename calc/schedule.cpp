#include "schedule.h"

#include <algorithm>
#include <new>

#include "errors.h"

namespace calc {

namespace {

// The first of the ordered ranges [first, last) that does not end before repair n. The
// iterator forms of the algorithms here and below, as the page's libc++ has no std::ranges ones.
template <typename Iterator>
Iterator FirstEndingFrom(Iterator first, Iterator last, std::uint32_t n) {
  return std::lower_bound(first, last, n,
                          [](const RepairRange& range, std::uint32_t at) { return range.To < at; });
}

}  // namespace

Schedule::Schedule(std::int32_t length) : length_(length) {
  // The supported maximum lies far below the hard limit of 2^28 entries, so one test
  // covers both.
  static_assert(kMaxSupportedDurability < (1u << 28));
  if (length < 0 || static_cast<std::uint32_t>(length) > kMaxSupportedDurability) {
    throw RangeError();
  }
}

bool RepairRanges::Ordered(std::span<const RepairRange> ranges) {
  return std::adjacent_find(ranges.begin(), ranges.end(),
                            [](const RepairRange& a, const RepairRange& b) {
                              return a.To < a.From || b.From <= a.To;
                            }) == ranges.end() &&
         (ranges.empty() || ranges.back().From <= ranges.back().To);
}

RepairRanges::RepairRanges(std::span<const RepairRange> ranges) {
  if (ranges.empty()) return;
  if (Ordered(ranges)) {
    Own(ranges.size()).assign(ranges.begin(), ranges.end());
    return;
  }
  Own(ranges.size() + 2);
  for (const RepairRange& range : ranges) Add(range);
}

RepairRanges::RepairRanges(std::shared_ptr<const std::vector<RepairRange>> ranges) {
  if (ranges == nullptr) return;
  if (Ordered(*ranges)) {
    ranges_ = std::move(ranges);
    return;
  }
  *this = RepairRanges(std::span<const RepairRange>(*ranges));
}

std::vector<RepairRange>& RepairRanges::Own(std::size_t more) {
  try {
    if (!owned_ || ranges_.use_count() > 1) {
      auto own = std::make_shared<std::vector<RepairRange>>();
      own->reserve((ranges_ ? ranges_->size() : 0) + more);
      if (ranges_) own->assign(ranges_->begin(), ranges_->end());
      ranges_ = std::move(own);
      owned_ = true;
    } else if (ranges_->capacity() < ranges_->size() + more) {
      auto& own = const_cast<std::vector<RepairRange>&>(*ranges_);
      own.reserve(std::max(own.size() * 2, own.size() + more));
    }
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryError();
  }
  // Made here as a list that can change, and held by this value alone.
  return const_cast<std::vector<RepairRange>&>(*ranges_);
}

void RepairRanges::Add(const RepairRange& range) {
  if (range.To < range.From) return;
  // Room for the two parts an overlap can leave either side is taken first, so that nothing
  // below can fail.
  std::vector<RepairRange>& ranges = Own(2);
  // Ranges added in order of their repairs, as a found schedule is, go at the end at once.
  if (ranges.empty() || ranges.back().To < range.From) {
    ranges.push_back(range);
    return;
  }
  // The ranges it overlaps, [first, last): those ending at or after its start and beginning at
  // or before its end. Their parts outside it stay.
  const auto first = FirstEndingFrom(ranges.begin(), ranges.end(), range.From);
  const auto last = std::upper_bound(
      first, ranges.end(), range.To,
      [](std::uint32_t at, const RepairRange& later) { return at < later.From; });
  RepairRange parts[3];
  std::size_t count = 0;
  if (first != last && first->From < range.From) {
    parts[count] = *first;
    parts[count++].To = range.From - 1;
  }
  parts[count++] = range;
  if (first != last && std::prev(last)->To > range.To) {
    parts[count] = *std::prev(last);
    parts[count++].From = range.To + 1;
  }
  const auto at = ranges.erase(first, last);
  ranges.insert(at, parts, parts + count);
}

void RepairRanges::DropFrom(std::uint32_t first) {
  const std::span<const RepairRange> ranges = View();
  const auto kept = FirstEndingFrom(ranges.begin(), ranges.end(), first);
  if (kept == ranges.end()) return;
  const auto count = static_cast<std::size_t>(kept - ranges.begin());
  const bool cut = kept->From < first;
  if (count == 0 && !cut) {
    *this = RepairRanges();
    return;
  }
  // Shrinking takes no room: Own only copies when the list is shared.
  std::vector<RepairRange>& own = Own(0);
  own.resize(count + (cut ? 1 : 0));
  if (cut) own.back().To = first - 1;
}

const RepairRange* RepairRanges::Find(std::uint32_t n) const {
  const std::span<const RepairRange> ranges = View();
  const auto range = FirstEndingFrom(ranges.begin(), ranges.end(), n);
  return range != ranges.end() && range->From <= n ? &*range : nullptr;
}

std::size_t RepairRanges::MemoryUsed() const {
  return ranges_ && owned_ ? ranges_->capacity() * sizeof(RepairRange) : 0;
}

Schedule::Schedule(std::int32_t length, std::span<const RepairRange> ranges)
    : Schedule(length) {
  ranges_ = RepairRanges(ranges);
}

Schedule::Schedule(std::int32_t length, std::shared_ptr<const std::vector<RepairRange>> ranges)
    : Schedule(length) {
  ranges_ = RepairRanges(std::move(ranges));
}

void AppendRepairs(std::vector<RepairRange>& ranges, const RepairRange& run) {
  if (!ranges.empty()) {
    RepairRange& last = ranges.back();
    if (last.Fee == run.Fee && last.Percent == run.Percent && last.To + 1 == run.From) {
      last.To = run.To;
      return;
    }
  }
  ranges.push_back(run);
}

RepairStep Schedule::operator[](std::size_t index) const {
  const RepairRange* range = ranges_.Find(static_cast<std::uint32_t>(index + 1));
  return range != nullptr ? RepairStep{range->Percent, range->Fee} : RepairStep{};
}

Schedule::Cursor::Cursor(std::span<const RepairRange> ranges, std::uint32_t firstRepair) {
  at_ = ranges.data() +
        (FirstEndingFrom(ranges.begin(), ranges.end(), firstRepair) - ranges.begin());
  end_ = ranges.data() + ranges.size();
  MoveTo(firstRepair);
}

void Schedule::Cursor::MoveTo(std::uint32_t n) {
  while (at_ != end_ && at_->To < n) ++at_;
  if (at_ == end_) {
    from_ = UINT32_MAX;
    to_ = UINT32_MAX;
    step_ = {};
    return;
  }
  from_ = at_->From;
  to_ = at_->To;
  step_ = {at_->Percent, at_->Fee};
}

bool Schedule::operator==(const Schedule& other) const {
  if (length_ != other.length_) return false;
  for (std::size_t i = 0; i < static_cast<std::size_t>(length_); ++i) {
    if ((*this)[i] != other[i]) return false;
  }
  return true;
}

}  // namespace calc
