#pragma once

#include <vector>

namespace calc {

// One axis of the chart: the range it shows and where its ticks go. Ticks fall on round
// whole numbers (1, 2 or 5 times a power of ten apart), since repairs and costs are whole.
struct ChartAxis {
  double low = 0;
  double high = 1;
  double step = 1;

  // The ticks within [low, high], from low to high, both ends included when they fall on a
  // step.
  std::vector<double> Ticks() const;
  // Where value lies along the axis, 0 at low and 1 at high.
  double Fraction(double value) const { return (value - low) / (high - low); }

  bool operator==(const ChartAxis&) const = default;
};

// An axis over exactly [first, last] with at most about maxTicks ticks; a single value
// gets a range of one after it.
ChartAxis ExactAxis(double first, double last, int maxTicks);
// An axis widened to whole steps around [first, last], so that both ends carry a tick; a
// single value gets a range of one either side.
ChartAxis RoundedAxis(double first, double last, int maxTicks);

}  // namespace calc
