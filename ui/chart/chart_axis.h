#pragma once

#include <QList>

namespace ui {

// One axis of the chart: the range it shows and where its ticks go. Ticks fall on round
// whole numbers (1, 2 or 5 times a power of ten apart), since repairs and costs are whole.
struct ChartAxis {
  double low = 0;
  double high = 1;
  double step = 1;

  // The ticks within [low, high], from low to high.
  QList<double> Ticks() const;
  // Where value lies along the axis, 0 at low and 1 at high.
  double Fraction(double value) const { return (value - low) / (high - low); }
};

// An axis over exactly [first, last] with at most about maxTicks ticks; a single value
// gets a range of one around it.
ChartAxis ExactAxis(double first, double last, int maxTicks);
// An axis widened to whole steps around [first, last], so that both ends carry a tick.
ChartAxis RoundedAxis(double first, double last, int maxTicks);

}  // namespace ui
