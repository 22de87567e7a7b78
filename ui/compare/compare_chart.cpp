/*
 * Draws several walks on one pair of axes. SetLines stores the walks and asks for a repaint;
 * nothing about the layout is kept between calls. paintEvent, Plot and LowestPlace each run
 * Measure afresh from the lines, the font and the widget's size, and turn repairs and cost into
 * pixels through At, so the places they report agree with what is painted.
 */
#include "compare_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "calc/chart_range.h"
#include "calc/walk_columns.h"
#include "calc/walk_labels.h"
#include "ui/kit/chart_look.h"
#include "ui/kit/look.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {

using chart_look::kAxis;
using chart_look::kGrid;
using chart_look::kText;
constexpr double kPad = 8;

QString Number(double value) { return chart_look::AxisNumber(value); }

}  // namespace

CompareChart::CompareChart(QWidget* parent) : QWidget(parent) {
  setObjectName(u"CompareChart"_s);
  QFont font = WindowFont();
  font.setPixelSize(12);
  setFont(font);
  // Qt no longer clears the background before a paint, so paintEvent has to fill the whole widget
  // first, also when there are no walks.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CompareChart::SetLines(std::vector<Line> lines) {
  lines_ = std::move(lines);
  update();
}

// The legend takes a line of text for each walk above the plot; the cost's numbers set the
// plot's left edge, the repairs' numbers and their title its bottom.
CompareChart::Geometry CompareChart::Measure() const {
  Geometry g;
  const QFontMetricsF metrics(font());
  const double line = metrics.height();
  g.legendTop = kPad;
  const double top = kPad + line * static_cast<double>(lines_.size()) + kPad;
  // Starting from 1 keeps the repairs axis from having no width when every walk is a single state,
  // whose last index is 0.
  std::uint32_t end = 1;
  std::int32_t low = 0;
  std::int32_t high = 1;
  bool first = true;
  for (const Line& l : lines_) {
    // The last state's index is the walk's number of repairs. An empty vector would wrap round
    // here, hence the rule of at least one state.
    end = std::max(end, static_cast<std::uint32_t>(l.states.size() - 1));
    const calc::CostBounds bounds =
        calc::BoundsOf(l.states, calc::ChartRange(static_cast<std::uint32_t>(l.states.size() - 1)));
    // The first walk replaces the starting 0 and 1 instead of being merged with them, so they do
    // not widen the range of costs.
    low = first ? bounds.Lowest : std::min(low, bounds.Lowest);
    high = first ? bounds.Highest : std::max(high, bounds.Highest);
    first = false;
  }
  // Two text lines stay free below the plot, for the numbers and the title. With a height of 300,
  // two walks and lines of 15, top is 46 and the plot gets 300 - 46 - 30 - 16 = 208, which asks
  // for 208 / 37.5, so 5 ticks.
  const double plotHeight = std::max(40.0, height() - top - 2 * line - 2 * kPad);
  g.y = calc::RoundedAxis(low, high, std::max(2, static_cast<int>(plotHeight / (2.5 * line))));
  double numbers = 0;
  // The cost axis must be settled before the left edge, because the widest tick number decides how
  // much room the edge leaves.
  for (const double tick : g.y.Ticks()) numbers = std::max(numbers, metrics.horizontalAdvance(Number(tick)));
  const double left = kPad + numbers + 6;
  // A number is centred under its tick, so half of the last one may stand out past the plot's
  // right edge.
  const double right = kPad + metrics.horizontalAdvance(Number(end)) / 2;
  g.plot = QRectF(left, top, std::max(40.0, width() - left - right), plotHeight);
  const double tickWidth = metrics.horizontalAdvance(Number(end)) + 3 * kPad;
  g.x = calc::ExactAxis(0, end, std::max(2, static_cast<int>(g.plot.width() / tickWidth)));
  return g;
}

QPointF CompareChart::At(const Geometry& g, double repairs, double cost) const {
  // Widget y grows downwards, so a higher cost is taken off the bottom edge.
  return {g.plot.left() + g.x.Fraction(repairs) * g.plot.width(),
          g.plot.bottom() - g.y.Fraction(cost) * g.plot.height()};
}

QRectF CompareChart::Plot() const { return Measure().plot; }

QPointF CompareChart::LowestPlace(std::size_t line) const {
  const Geometry g = Measure();
  // An index past the last walk throws std::out_of_range.
  const Line& l = lines_.at(line);
  return At(g, l.lowest.Repairs, l.lowest.PrimeCost);
}

void CompareChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setFont(font());
  const QFontMetricsF metrics(font());
  if (lines_.empty()) {
    painter.setPen(QColor::fromRgb(kText));
    painter.drawText(rect(), Qt::AlignCenter, u"Нет предметов с подобранными кузнецами"_s);
    return;
  }
  const Geometry g = Measure();
  const QRectF& plot = g.plot;

  // The grid and the axes' numbers.
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const double tick : g.y.Ticks()) {
    const double y = At(g, 0, tick).y();
    painter.setPen(QColor::fromRgb(kGrid));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(QColor::fromRgb(kText));
    const QString text = Number(tick);
    painter.drawText(QPointF(plot.left() - 6 - metrics.horizontalAdvance(text), y + metrics.ascent() / 2 - 1), text);
  }
  for (const double tick : g.x.Ticks()) {
    const double x = At(g, tick, g.y.low).x();
    painter.setPen(QColor::fromRgb(kGrid));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    painter.setPen(QColor::fromRgb(kText));
    const QString text = Number(tick);
    painter.drawText(QPointF(x - metrics.horizontalAdvance(text) / 2, plot.bottom() + 4 + metrics.ascent()), text);
  }
  painter.setPen(QColor::fromRgb(kAxis));
  painter.drawRect(plot);
  const QString title = u"Ремонты"_s;
  painter.drawText(QPointF(plot.right() - metrics.horizontalAdvance(title),
                           plot.bottom() + 4 + metrics.height() + metrics.ascent()),
                   title);

  // The walks, each gathered into the pixel columns its repairs span.
  painter.setClipRect(plot.adjusted(-1, -1, 1, 1));
  painter.setRenderHint(QPainter::Antialiasing, true);
  const double ratio = devicePixelRatioF();
  for (const Line& l : lines_) {
    const auto last = static_cast<std::uint32_t>(l.states.size() - 1);
    // Each walk gets columns for its own share of the axis, counted in device pixels. A span of
    // 250 at ratio 2 gives 500 columns: 501 states are gathered, 500 are drawn one by one. A
    // single state has no span and still gets one column.
    const double span = At(g, last, 0).x() - plot.left();
    const auto columns = static_cast<std::size_t>(std::max(1.0, std::floor(span * ratio)));
    const bool decimated = l.states.size() > columns;
    QPolygonF trace;
    for (const calc::WalkColumn& c : calc::ReduceColumns(l.states, calc::ChartRange(last), columns)) {
      if (!decimated) {
        trace << At(g, c.First, c.FirstCost);
        continue;
      }
      // Four points at one x make a vertical stroke over the column's whole range, so no peak is
      // lost; entering at the first cost and leaving at the last joins it to its neighbours.
      const double middle = (double(c.First) + double(c.Last)) / 2;
      trace << At(g, middle, c.FirstCost) << At(g, middle, c.Lowest) << At(g, middle, c.Highest)
            << At(g, middle, c.LastCost);
    }
    painter.setPen(QPen(l.colour, 1.6));
    painter.setBrush(Qt::NoBrush);
    // A polyline of one point draws nothing, so a walk of one state needs a point.
    if (trace.size() == 1) {
      painter.drawPoint(trace.front());
    } else {
      painter.drawPolyline(trace);
    }
  }
  // The lowest points over every line.
  for (const Line& l : lines_) {
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(l.colour);
    painter.drawEllipse(At(g, l.lowest.Repairs, l.lowest.PrimeCost), 5, 5);
  }
  // The legend lies above the plot and would be cut away by the clip.
  painter.setClipping(false);

  // The legend: each walk's colour and what its lowest point says.
  double y = g.legendTop;
  for (const Line& l : lines_) {
    const QRectF swatch(plot.left(), y + metrics.height() / 2 - 4, 16, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(l.colour);
    painter.drawRect(swatch);
    painter.setPen(QColor::fromRgb(kText));
    // The text starts 22 pixels into the plot, after the swatch of 16 and a gap of 6, so 24 leaves
    // 2 to spare.
    const QString text = metrics.elidedText(l.label, Qt::ElideRight, plot.width() - 24);
    painter.drawText(QPointF(swatch.right() + 6, y + metrics.ascent()), text);
    y += metrics.height();
  }
}

}  // namespace ui
