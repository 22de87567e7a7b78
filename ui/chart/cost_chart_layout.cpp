#include "cost_chart_layout.h"

#include <algorithm>

namespace ui {

namespace {

constexpr double kLegendGap = 4;      // between two legend lines
constexpr double kTitleGap = 6;       // between the legend and the cost axis's title
constexpr double kPlotGap = 10;       // between that title and the plot
constexpr double kNumberGap = 2;      // between a tick mark and its number
constexpr double kCostNumberGap = 4;  // between a cost tick's number and its tick mark
constexpr double kRepairsNumberGap = 30;  // the least room between two repairs numbers
constexpr double kPointerGap = 6;     // between the range and the pointer's line
constexpr double kLegendText = 22;    // from the legend's left to its texts

}  // namespace

CostChartLayout::CostChartLayout(QSizeF size, const QFontMetricsF& metrics, int legendLines)
    : size_(size), line_(metrics.height()) {
  const double top = kPad + legendLines * (line_ + kLegendGap) + kTitleGap + line_ + kPlotGap;
  // Under the plot: the tick marks, their numbers, the range, a gap and the pointer's line.
  const double bottom = size.height() - kPad - line_ - kPointerGap - line_ - kNumberGap - line_ -
                        kNumberGap - kTick;
  plot_ = QRectF(QPointF(kPad, top), QPointF(size.width() - kPad, std::max(bottom, top + 1)));
}

int CostChartLayout::CostTickRoom() const {
  return std::max(2, static_cast<int>(plot_.height() / (2.5 * line_)));
}

int CostChartLayout::RepairsTickRoom() const {
  return std::max(2, static_cast<int>(plot_.width() / (repairsNumberWidth_ + kRepairsNumberGap)));
}

void CostChartLayout::FitNumbers(double costNumberWidth, double repairsNumberWidth) {
  repairsNumberWidth_ = repairsNumberWidth;
  const double left = kPad + costNumberWidth + kCostNumberGap + kTick;
  const double right = size_.width() - kPad - repairsNumberWidth / 2;
  plot_.setLeft(left);
  plot_.setRight(std::max(right, left + 1));
}

QPointF CostChartLayout::LegendSymbol(int i) const {
  return {kPad + 8, LegendText(i).center().y()};
}

QRectF CostChartLayout::LegendText(int i) const {
  return {kPad + kLegendText, kPad + i * (line_ + kLegendGap),
          size_.width() - 2 * kPad - kLegendText, line_ + kLegendGap};
}

QRectF CostChartLayout::CostTitle() const {
  return {kPad, plot_.top() - kPlotGap - line_, size_.width() - 2 * kPad, line_};
}

QRectF CostChartLayout::CostNumber(double y) const {
  return {0, y - line_ / 2, plot_.left() - kTick - kCostNumberGap, line_};
}

QRectF CostChartLayout::RepairsNumber(double x) const {
  const double width = repairsNumberWidth_ + kRepairsNumberGap;
  return {x - width / 2, plot_.bottom() + kTick + kNumberGap, width, line_};
}

QRectF CostChartLayout::RangeTitle() const {
  return {plot_.left(), plot_.bottom() + kTick + kNumberGap + line_ + kNumberGap, plot_.width(),
          line_};
}

QRectF CostChartLayout::PointerLine() const {
  return {kPad, size_.height() - kPad - line_, size_.width() - 2 * kPad, line_};
}

}  // namespace ui
