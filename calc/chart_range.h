#pragma once

#include <cstdint>

namespace calc {

// The states of a walk the chart shows: those after First() to Last() repairs, of a walk
// whose last state is after End() repairs. Every change gives a new range kept within the
// walk and at least kLeastSpan repairs wide (or the whole walk, when it is shorter).
class ChartRange {
 public:
  static constexpr std::uint32_t kLeastSpan = 10;

  // The whole walk.
  explicit ChartRange(std::uint32_t end = 0) : end_(end), last_(end) {}
  // Repairs first to last (either order), widened and moved as needed to fit the rules.
  ChartRange(std::uint32_t end, double first, double last);

  std::uint32_t First() const { return first_; }
  std::uint32_t Last() const { return last_; }
  std::uint32_t End() const { return end_; }
  std::uint32_t Span() const { return last_ - first_; }
  bool Whole() const { return first_ == 0 && last_ == end_; }

  // The span times `factor` (below 1 zooms in), the repairs at `around` staying where they
  // are along it. A zoom that rounding would leave unchanged still moves by one repair.
  ChartRange Zoomed(double factor, double around) const;
  // Zoomed around the middle.
  ChartRange Zoomed(double factor) const { return Zoomed(factor, (first_ + last_) / 2.0); }
  // Moved by `repairs` (negative: back), its span kept, stopping at either end of the walk.
  ChartRange Panned(double repairs) const;
  ChartRange Reset() const { return ChartRange(end_); }

  bool operator==(const ChartRange&) const = default;

 private:
  std::uint32_t end_ = 0;
  std::uint32_t first_ = 0;
  std::uint32_t last_ = 0;
};

}  // namespace calc
