#include "chart_axis.h"

#include <algorithm>
#include <cmath>

namespace calc {
namespace {

// The smallest round step that cuts span into at most maxTicks parts.
double RoundStep(double span, int maxTicks) {
  const double raw = span / std::max(maxTicks, 1);
  if (raw <= 1) return 1;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * magnitude >= raw) return factor * magnitude;
  }
  return 10 * magnitude;
}

}  // namespace

std::vector<double> ChartAxis::Ticks() const {
  // Counted in whole steps rather than summed, so no rounding drift can lose the last tick.
  const double first = std::ceil(low / step);
  const double last = std::floor(high / step);
  std::vector<double> ticks;
  for (double n = first; n <= last; ++n) ticks.push_back(n * step);
  return ticks;
}

ChartAxis ExactAxis(double first, double last, int maxTicks) {
  if (last <= first) last = first + 1;
  return {first, last, RoundStep(last - first, maxTicks)};
}

ChartAxis RoundedAxis(double first, double last, int maxTicks) {
  if (last <= first) {
    first -= 1;
    last += 1;
  }
  const double step = RoundStep(last - first, maxTicks);
  return {std::floor(first / step) * step, std::ceil(last / step) * step, step};
}

}  // namespace calc
