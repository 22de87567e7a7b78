#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace calc {

// The largest maximum durability the program supports: the schedule and the result table
// (rows 0 to this value) must both fit. A first add above it fails with the range error.
inline constexpr std::uint32_t kMaxSupportedDurability = 1'048'559;

// Repairs From to To at one smith's fee and repair percent.
struct RepairRange {
  std::uint32_t From = 0;
  std::uint32_t To = 0;
  std::uint32_t Fee = 0;
  std::uint32_t Percent = 0;

  bool operator==(const RepairRange&) const = default;
};

// One repair's terms; a repair no range covers has zeros, and restores nothing.
struct RepairStep {
  std::uint32_t Percent = 0;
  std::uint32_t Fee = 0;

  bool operator==(const RepairStep&) const = default;
};

// Repairs run.From to run.To at one smith's fee and percent, after the repairs of `ranges`,
// which end at run.From - 1 or before: the last range grows when it is at the same terms and
// ends at run.From - 1, else a range of its own begins. How a schedule found repair by repair,
// or run by run, becomes its ranges.
void AppendRepairs(std::vector<RepairRange>& ranges, const RepairRange& run);

// Ranges of repairs in order, none empty or overlapping the next, as adding ranges in turn
// leaves them: a later range wins where it overlaps an earlier one, and the parts it hid are
// dropped. A value: copies share the list until one of them changes, and a list handed over
// whole is kept without a copy.
class RepairRanges {
 public:
  RepairRanges() = default;
  // These ranges added in turn; OutOfMemoryError when there is no room for them.
  explicit RepairRanges(std::span<const RepairRange> ranges);
  // The same, the list itself kept without a copy when its ranges are in order already (as a
  // found schedule's are); the list must not change while a copy holds it.
  explicit RepairRanges(std::shared_ptr<const std::vector<RepairRange>> ranges);

  // From now on; an empty range (To < From) adds nothing. On failure (OutOfMemoryError)
  // nothing changes.
  void Add(const RepairRange& range);
  // Repairs `first` and after are dropped.
  void DropFrom(std::uint32_t first);

  std::span<const RepairRange> View() const {
    return ranges_ ? std::span<const RepairRange>(*ranges_) : std::span<const RepairRange>();
  }
  // The range holding repair n, or null.
  const RepairRange* Find(std::uint32_t n) const;
  // Bytes held by the list.
  std::size_t MemoryUsed() const;

  // In order, none empty or overlapping the next.
  static bool Ordered(std::span<const RepairRange> ranges);

 private:
  // The list to write into: one of its own, which no copy shares, with room for `more` ranges
  // besides.
  std::vector<RepairRange>& Own(std::size_t more);

  // Shared by the copies, and with the one who made the list when it came whole; written only
  // while this value owns it alone.
  std::shared_ptr<const std::vector<RepairRange>> ranges_;
  bool owned_ = false;
};

// The repair schedule of an item: its length (the item's maximum durability, one entry for
// each repair number 1 to it) and the ranges of repairs added to it, each at one smith's terms,
// a later range winning where it overlaps an earlier one (RepairRanges). The per-repair view
// (operator[], a Cursor) is derived from them. A value: copies share the ranges until one of
// them changes.
class Schedule {
 public:
  Schedule() = default;
  // A schedule of `length` entries, none added yet. A length that is negative, of 2^28 or more,
  // or above kMaxSupportedDurability throws RangeError.
  explicit Schedule(std::int32_t length);
  // The same with these ranges added in turn; OutOfMemoryError when there is no room for them.
  Schedule(std::int32_t length, std::span<const RepairRange> ranges);
  // The same, keeping the list itself, without a copy, when its ranges are in order and none
  // is empty or overlaps the next (as a found schedule's are); the list must not change while
  // the schedule or a copy of it holds it.
  Schedule(std::int32_t length, std::shared_ptr<const std::vector<RepairRange>> ranges);

  // Repairs From to To at these terms, from now on; an empty range (To < From) adds nothing.
  // The range must lie within the schedule. On failure (OutOfMemoryError) nothing changes.
  void Add(const RepairRange& range) { ranges_.Add(range); }

  std::int32_t Length() const { return length_; }
  std::span<const RepairRange> Ranges() const { return ranges_.View(); }
  // The same ranges as a value, to share them.
  const RepairRanges& RangeList() const { return ranges_; }
  // The terms of entry `index`, repair number index + 1.
  RepairStep operator[](std::size_t index) const;

  // Steps through the entries from one repair number to the next, in order, with no search.
  class Cursor {
   public:
    Cursor(const Schedule& schedule, std::uint32_t firstRepair)
        : Cursor(schedule.Ranges(), firstRepair) {}
    Cursor(std::span<const RepairRange> ranges, std::uint32_t firstRepair);
    // The terms of repair number n, n at or after the last one asked for. Within one range, as
    // nearly every repair is, two comparisons.
    RepairStep StepOf(std::uint32_t n) {
      if (n > to_) [[unlikely]] MoveTo(n);
      return n >= from_ ? step_ : RepairStep{};
    }

   private:
    // To the first range that does not end before repair n.
    void MoveTo(std::uint32_t n);

    const RepairRange* at_;
    const RepairRange* end_;
    // The range at the cursor, or past every range an empty one that never ends.
    std::uint32_t from_ = 0;
    std::uint32_t to_ = 0;
    RepairStep step_;
  };

  // Equal entries, as the walk reads them.
  bool operator==(const Schedule& other) const;

 private:
  std::int32_t length_ = 0;
  RepairRanges ranges_;
};

}  // namespace calc
