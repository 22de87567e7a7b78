#pragma once

#include <QFontMetricsF>
#include <QRectF>
#include <QSizeF>

namespace ui {

// Where each part of the chart goes, measured in one place for a size and a font. From the
// top: the legend's lines (two, or three with the note on wrapped sums), the cost axis's title, the plot with the cost ticks' numbers
// at its left and the repairs ticks' numbers under it, the range shown, the pointer's line.
// The plot's height follows from the size and the font alone; its left and right edges
// also from the widest numbers its axes print, which `FitNumbers` takes once they are known.
class CostChartLayout {
 public:
  static constexpr double kPad = 12;
  static constexpr double kTick = 4;  // a tick mark's length out of the plot

  CostChartLayout() = default;
  CostChartLayout(QSizeF size, const QFontMetricsF& metrics, int legendLines = 2);

  // How many ticks the cost axis has room for, and, once the numbers are fitted, the
  // repairs axis.
  int CostTickRoom() const;
  int RepairsTickRoom() const;
  // Narrows the plot for the widest cost tick's number on the left and half the widest
  // repairs tick's number on the right.
  void FitNumbers(double costNumberWidth, double repairsNumberWidth);

  double Line() const { return line_; }
  QRectF Plot() const { return plot_; }
  // The area in which the pointer picks a state: the plot and the tick marks around it.
  QRectF PointerArea() const { return plot_.adjusted(-kTick, -kTick, kTick, kTick); }
  // Legend line i: its mark's symbol centred at LegendSymbol, its text in LegendText.
  QPointF LegendSymbol(int i) const;
  QRectF LegendText(int i) const;
  QRectF CostTitle() const;
  QRectF RangeTitle() const;
  QRectF PointerLine() const;
  // The boxes for a tick's number: right-aligned beside a cost tick at height y, centred
  // under a repairs tick at x.
  QRectF CostNumber(double y) const;
  QRectF RepairsNumber(double x) const;

 private:
  QSizeF size_;
  double line_ = 0;
  double repairsNumberWidth_ = 0;
  QRectF plot_;
};

}  // namespace ui
