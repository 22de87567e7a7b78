#include "cost_chart.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <new>

#include "calc/walk_labels.h"
#include "ui/window/look.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {

constexpr double kPad = 12;
constexpr double kTick = 4;
constexpr QRgb kText = 0xff202020;
constexpr QRgb kAxis = 0xff505050;
constexpr QRgb kGrid = 0xffe4e4e4;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// Tick numbers in the Russian way, digits grouped by a no-break space.
QString Number(double value) { return QLocale(QLocale::Russian).toString(std::llround(value)); }

void PaintResultMark(QPainter& painter, QPointF at) {
  painter.setPen(QPen(QColor::fromRgb(CostChart::kResultColour), 2.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(at, 7, 7);
}

void PaintLowestMark(QPainter& painter, QPointF at) {
  const double r = 5.5;
  const QPointF diamond[] = {at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r),
                             at + QPointF(-r, 0)};
  painter.setPen(QPen(Qt::white, 1));
  painter.setBrush(QColor::fromRgb(CostChart::kLowestColour));
  painter.drawPolygon(diamond, 4);
}

}  // namespace

CostChart::CostChart(QWidget* parent) : QWidget(parent) {
  setObjectName(u"CostChart"_s);
  QFont font = WindowFont();
  font.setPixelSize(12);
  setFont(font);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CostChart::SetWalk(std::shared_ptr<const calc::CostWalk> walk) {
  if (walk == walk_) return;
  walk_ = std::move(walk);
  geometry_.reset();
  update();
}

const CostChart::Geometry& CostChart::Current() const {
  if (!geometry_ || geometry_->size != size() || geometry_->pixelRatio != devicePixelRatioF()) {
    geometry_ = Measure();
  }
  return *geometry_;
}

// The plot takes what the texts around it leave: the legend above, the tick numbers left and
// below, the axis title and the pointer's line at the bottom.
CostChart::Geometry CostChart::Measure() const {
  Geometry g;
  g.size = size();
  g.pixelRatio = devicePixelRatioF();
  const QFontMetricsF metrics(font());
  const double line = metrics.height();
  const double top = kPad + 2 * (line + 4) + 6 + line + 10;
  const double bottom = height() - kPad - line - 6 - line - 2 - line - kTick - 4;
  if (!walk_) {
    g.plot = QRectF(QPointF(kPad, top), QPointF(width() - kPad, bottom));
    return g;
  }

  const auto states = walk_->States();
  const auto [least, most] =
      std::ranges::minmax_element(states, {}, [](const calc::WalkState& s) { return s.PrimeCost; });
  const double plotHeight = std::max(bottom - top, 1.0);
  g.y = RoundedAxis(least->PrimeCost, most->PrimeCost,
                    std::max(2, static_cast<int>(plotHeight / (2.5 * line))));
  double labelWidth = 0;
  for (const double tick : g.y.Ticks())
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(Number(tick)));

  const double last = static_cast<double>(states.size() - 1);
  const double xLabelWidth = metrics.horizontalAdvance(Number(std::max(last, 1.0)));
  const double left = kPad + labelWidth + 6 + kTick;
  const double right = width() - kPad - xLabelWidth / 2;
  g.plot =
      QRectF(QPointF(left, top), QPointF(std::max(right, left + 1), std::max(bottom, top + 1)));
  g.x = ExactAxis(0, last, std::max(2, static_cast<int>(g.plot.width() / (xLabelWidth + 30))));
  const auto columns =
      static_cast<std::size_t>(std::max(1.0, std::floor(g.plot.width() * g.pixelRatio)));
  g.trace = Trace(g.plot, g.x, g.y, columns);
  g.decimated = states.size() > columns;
  return g;
}

// Up to as many states as device pixel columns: one point each. More: per column the first,
// lowest, highest and last cost of its states, so no spike is lost between columns; those
// are drawn without antialiasing, which they do not need and which would cost ten times more.
QPolygonF CostChart::Trace(const QRectF& plot, const ChartAxis& x, const ChartAxis& y,
                           std::size_t columns) const {
  const auto states = walk_->States();
  const auto at = [&](double repairs, double cost) {
    return QPointF(plot.left() + x.Fraction(repairs) * plot.width(),
                   plot.bottom() - y.Fraction(cost) * plot.height());
  };
  QPolygonF trace;
  if (states.size() <= columns) {
    trace.reserve(static_cast<qsizetype>(states.size()));
    for (std::size_t k = 0; k < states.size(); ++k) trace << at(double(k), states[k].PrimeCost);
    return trace;
  }
  trace.reserve(static_cast<qsizetype>(4 * columns));
  const std::size_t last = states.size() - 1;
  std::size_t k = 0;
  for (std::size_t column = 0; column < columns; ++column) {
    // The states from k up to, not including, the first of the next column.
    const std::size_t end =
        column + 1 == columns ? last + 1 : ((column + 1) * last + columns - 1) / columns;
    if (end <= k) continue;
    std::int32_t low = states[k].PrimeCost;
    std::int32_t high = low;
    for (std::size_t i = k + 1; i < end; ++i) {
      low = std::min(low, states[i].PrimeCost);
      high = std::max(high, states[i].PrimeCost);
    }
    const double repairs = (double(k) + double(end - 1)) / 2;
    trace << at(repairs, states[k].PrimeCost) << at(repairs, low) << at(repairs, high)
          << at(repairs, states[end - 1].PrimeCost);
    k = end;
  }
  return trace;
}

QPointF CostChart::PointOf(double repairs, double cost) const {
  const Geometry& g = Current();
  return {g.plot.left() + g.x.Fraction(repairs) * g.plot.width(),
          g.plot.bottom() - g.y.Fraction(cost) * g.plot.height()};
}

std::optional<std::uint32_t> CostChart::PointedRepairs() const {
  if (!walk_ || !pointer_) return std::nullopt;
  const Geometry& g = Current();
  const QRectF area = g.plot.adjusted(-kTick, -kTick, kTick, kTick);
  if (!area.contains(*pointer_)) return std::nullopt;
  const double fraction = std::clamp((pointer_->x() - g.plot.left()) / g.plot.width(), 0.0, 1.0);
  const double repairs = std::round(g.x.low + fraction * (g.x.high - g.x.low));
  return static_cast<std::uint32_t>(
      std::min(repairs, static_cast<double>(walk_->States().size() - 1)));
}

QStringList CostChart::Texts() const {
  if (!walk_) return {u"Нет расчета"_s};
  QStringList texts = {Utf8(calc::ResultLabel(walk_->Result())),
                       Utf8(calc::LowestLabel(walk_->Lowest()))};
  const std::optional<std::uint32_t> pointed = PointedRepairs();
  texts << (pointed ? Utf8(calc::PointerLabel(*pointed, walk_->States()[*pointed])) : QString());
  return texts;
}

void CostChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  // Nothing may be thrown through the event loop; a picture that cannot be measured is left
  // blank.
  try {
    Paint(painter);
  } catch (const std::bad_alloc&) {
    geometry_.reset();
  }
}

void CostChart::Paint(QPainter& painter) const {
  const Geometry& g = Current();
  painter.setRenderHint(QPainter::Antialiasing);
  if (!walk_) {
    painter.setPen(QPen(QColor::fromRgb(kGrid), 1));
    painter.drawRect(g.plot);
    QFont note = font();
    note.setPixelSize(18);
    painter.setFont(note);
    painter.setPen(QColor::fromRgb(kAxis));
    painter.drawText(g.plot, Qt::AlignCenter, Texts().front());
    return;
  }
  PaintAxes(painter, g);
  painter.setPen(
      QPen(QColor::fromRgb(kLineColour), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  if (g.trace.size() == 1) {
    painter.drawPoint(g.trace.front());
  } else {
    painter.setRenderHint(QPainter::Antialiasing, !g.decimated);
    painter.drawPolyline(g.trace);
    painter.setRenderHint(QPainter::Antialiasing);
  }
  PaintMarks(painter, g);
  PaintLegend(painter);
  PaintPointer(painter, g);
}

void CostChart::PaintAxes(QPainter& painter, const Geometry& g) const {
  const QFontMetricsF metrics(font());
  const double line = metrics.height();
  painter.setBrush(Qt::NoBrush);
  for (const double tick : g.y.Ticks()) {
    const double y = PointOf(g.x.low, tick).y();
    painter.setPen(QPen(QColor::fromRgb(kGrid), 1));
    painter.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
    painter.setPen(QPen(QColor::fromRgb(kAxis), 1));
    painter.drawLine(QPointF(g.plot.left() - kTick, y), QPointF(g.plot.left(), y));
    painter.setPen(QColor::fromRgb(kText));
    const QRectF box(0, y - line / 2, g.plot.left() - kTick - 4, line);
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, Number(tick));
  }
  for (const double tick : g.x.Ticks()) {
    const double x = PointOf(tick, g.y.low).x();
    painter.setPen(QPen(QColor::fromRgb(kGrid), 1));
    painter.drawLine(QPointF(x, g.plot.top()), QPointF(x, g.plot.bottom()));
    painter.setPen(QPen(QColor::fromRgb(kAxis), 1));
    painter.drawLine(QPointF(x, g.plot.bottom()), QPointF(x, g.plot.bottom() + kTick));
    painter.setPen(QColor::fromRgb(kText));
    const QRectF box(x - 60, g.plot.bottom() + kTick + 2, 120, line);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, Number(tick));
  }
  painter.setPen(QPen(QColor::fromRgb(kAxis), 1));
  painter.drawLine(g.plot.bottomLeft(), g.plot.bottomRight());
  painter.drawLine(g.plot.bottomLeft(), g.plot.topLeft());

  painter.setPen(QColor::fromRgb(kText));
  const QRectF yTitle(kPad, g.plot.top() - 10 - line, width() - 2 * kPad, line);
  painter.drawText(yTitle, Qt::AlignLeft | Qt::AlignVCenter, u"Цена одного боя"_s);
  const QRectF xTitle(g.plot.left(), g.plot.bottom() + kTick + 2 + line + 2, g.plot.width(), line);
  painter.drawText(xTitle, Qt::AlignHCenter | Qt::AlignVCenter, u"Ремонты"_s);
}

void CostChart::PaintMarks(QPainter& painter, const Geometry& g) const {
  const calc::WalkMark result = walk_->Result();
  const calc::WalkMark lowest = walk_->Lowest();
  // Thin guides down to the repairs axis tell where along it each mark stands.
  const std::pair<calc::WalkMark, QRgb> marks[] = {{result, kResultColour},
                                                   {lowest, kLowestColour}};
  for (const auto& [mark, colour] : marks) {
    const QPointF at = PointOf(mark.Repairs, mark.PrimeCost);
    QColor guide = QColor::fromRgb(colour);
    guide.setAlpha(110);
    painter.setPen(QPen(guide, 1, Qt::DashLine));
    painter.drawLine(at, QPointF(at.x(), g.plot.bottom()));
  }
  PaintLowestMark(painter, PointOf(lowest.Repairs, lowest.PrimeCost));
  PaintResultMark(painter, PointOf(result.Repairs, result.PrimeCost));
}

void CostChart::PaintLegend(QPainter& painter) const {
  const QFontMetricsF metrics(font());
  const double line = metrics.height() + 4;
  const QStringList texts = Texts();
  for (int i = 0; i < 2; ++i) {
    const double middle = kPad + i * line + line / 2;
    if (i == 0) {
      PaintResultMark(painter, QPointF(kPad + 8, middle));
    } else {
      PaintLowestMark(painter, QPointF(kPad + 8, middle));
    }
    painter.setPen(QColor::fromRgb(kText));
    painter.drawText(QRectF(kPad + 22, middle - line / 2, width() - kPad - 22, line),
                     Qt::AlignLeft | Qt::AlignVCenter, texts[i]);
  }
}

void CostChart::PaintPointer(QPainter& painter, const Geometry& g) const {
  const std::optional<std::uint32_t> pointed = PointedRepairs();
  if (!pointed) return;
  const QPointF at = PointOf(*pointed, walk_->States()[*pointed].PrimeCost);
  painter.setPen(QPen(QColor::fromRgb(kAxis), 1, Qt::DotLine));
  painter.drawLine(QPointF(at.x(), g.plot.top()), QPointF(at.x(), g.plot.bottom()));
  painter.setPen(QPen(Qt::white, 1.5));
  painter.setBrush(QColor::fromRgb(kLineColour));
  painter.drawEllipse(at, 4, 4);

  const double line = QFontMetricsF(font()).height();
  painter.setPen(QColor::fromRgb(kText));
  painter.drawText(QRectF(kPad, height() - kPad - line, width() - 2 * kPad, line),
                   Qt::AlignLeft | Qt::AlignVCenter, Texts().back());
}

void CostChart::resizeEvent(QResizeEvent*) { geometry_.reset(); }

void CostChart::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) geometry_.reset();
  QWidget::changeEvent(event);
}

void CostChart::mouseMoveEvent(QMouseEvent* event) {
  pointer_ = event->position();
  update();
}

void CostChart::leaveEvent(QEvent*) {
  pointer_.reset();
  update();
}

}  // namespace ui
