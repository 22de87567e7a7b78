/*
 * Keeps a window of whole repairs inside a walk. The constructor, Zoomed and Panned settle the
 * span first, no wider than the walk, then FirstWithin rounds and clamps the start, and the last
 * repair follows as start plus span.
 */
#include "chart_range.h"

#include <algorithm>
#include <cmath>

namespace calc {
namespace {

// The first repairs of a range `span` wide that starts near `first`, kept within the walk.
std::uint32_t FirstWithin(double first, std::uint32_t span, std::uint32_t end) {
  // Needs span <= end: the unsigned subtraction would wrap otherwise.
  return static_cast<std::uint32_t>(std::clamp(std::round(first), 0.0, double(end - span)));
}

}  // namespace

ChartRange::ChartRange(std::uint32_t end, double first, double last) : end_(end) {
  if (last < first) std::swap(first, last);
  first = std::clamp(std::floor(first), 0.0, double(end));
  last = std::clamp(std::ceil(last), 0.0, double(end));
  const std::uint32_t least = std::min(kLeastSpan, end);
  std::uint32_t span = static_cast<std::uint32_t>(last - first);
  if (span < least) {
    // Widens evenly on both sides: 50 to 53 of 100 starts at 46.5, rounded to 47, and ends at 57.
    first -= (least - span) / 2.0;
    span = least;
  }
  first_ = FirstWithin(first, span, end);
  last_ = first_ + span;
}

ChartRange ChartRange::Zoomed(double factor, double around) const {
  const std::uint32_t least = std::min(kLeastSpan, end_);
  const double wanted = std::round(Span() * factor);
  auto span = static_cast<std::uint32_t>(std::clamp(wanted, double(least), double(end_)));
  if (span == Span() && factor < 1 && span > least) --span;
  if (span == Span() && factor > 1 && span < end_) ++span;
  const double at = std::clamp(around, double(first_), double(last_));
  // Only an empty walk has span 0; dividing there would give NaN.
  const double share = Span() == 0 ? 0 : (at - first_) / Span();
  ChartRange zoomed = *this;
  zoomed.first_ = FirstWithin(at - share * span, span, end_);
  zoomed.last_ = zoomed.first_ + span;
  return zoomed;
}

ChartRange ChartRange::Panned(double repairs) const {
  ChartRange panned = *this;
  panned.first_ = FirstWithin(first_ + repairs, Span(), end_);
  panned.last_ = panned.first_ + Span();
  return panned;
}

}  // namespace calc
