/*
 * Draws a walk's cost against repairs and answers where states and marks lie in that picture. The
 * setters store the walk or the range, drop the cached geometry and ask for a repaint; Current()
 * measures again when something next needs it. Painting, the pointer's lookup and the conversions
 * between states and pixels read that one measurement, so they agree with each other. Anything
 * else the measurement depends on must reset the cache too, save the size and pixel ratio, which
 * Current() compares itself.
 */
#include "cost_chart.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <new>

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
constexpr double kArrow = 10;  // an arrow's length, from its tip at the plot's edge
// The states whose figures rest on wrapped sums: a red wash, and the legend's note in red.
constexpr QRgb kWrapped = 0xffc92a2a;
constexpr int kWrappedAlpha = 38;
// How far the marks' symbols reach from their centres, their pens included.
constexpr double kRingReach = 9;
constexpr double kDiamondReach = 7;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// The axes' numbers in the form of the chart's other texts.
QString Number(double value) { return chart_look::AxisNumber(value); }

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

// An arrow with its tip at `tip` on the plot's edge, pointing out of the plot to `side`.
void PaintArrow(QPainter& painter, QPointF tip, int side, QRgb colour) {
  const double back = -side * kArrow;
  const QPointF arrow[] = {tip, tip + QPointF(back, -6), tip + QPointF(back, 6)};
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgb(colour));
  painter.drawPolygon(arrow, 3);
}

}  // namespace

// Mouse tracking delivers moves with no button held, which the pointer's line needs. Strong focus
// lets a click or Tab bring the keys here. The opaque attribute stops Qt from clearing the
// background, so paintEvent must fill the whole widget.
CostChart::CostChart(QWidget* parent) : QWidget(parent) {
  setObjectName(u"CostChart"_s);
  QFont font = WindowFont();
  font.setPixelSize(12);
  setFont(font);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CostChart::SetWalk(std::shared_ptr<const calc::CostWalk> walk) {
  if (walk == walk_) return;
  walk_ = std::move(walk);
  // A walk must hold at least one state: the last index is size() - 1, and states are indexed by
  // repairs, so 1001 states run from 0 to 1000 repairs.
  range_ = calc::ChartRange(walk_ ? static_cast<std::uint32_t>(walk_->States().size() - 1) : 0);
  if (walk_) wholeBounds_ = calc::BoundsOf(walk_->States(), range_);
  drag_.reset();
  geometry_.reset();
  update();
}

void CostChart::SetRange(calc::ChartRange range) {
  // End() ties a range to its walk: one with another end could index states this walk does not
  // have. An equal range returns early and keeps the measurement.
  if (!walk_ || range.End() != range_.End() || range == range_) return;
  range_ = range;
  geometry_.reset();
  update();
}

const CostChart::Geometry& CostChart::Current() const {
  // The pixel ratio can change without a resize, when the window moves to another screen. The
  // reference returned holds only until the next reset, so do not keep it across SetRange() or
  // SetWalk().
  if (!geometry_ || geometry_->size != size() || geometry_->pixelRatio != devicePixelRatioF()) {
    geometry_ = Measure();
  }
  return *geometry_;
}

// The cost axis spans the states shown. Its numbers' width sets the plot's left edge: room
// is kept for those of the whole walk too, so that the plot stays put as the range moves.
// The plot's width sets how many columns the states are gathered into. Up to as many states
// as device pixel columns give one point each; more give four a column, drawn without
// antialiasing, which they do not need and which would cost ten times more.
CostChart::Geometry CostChart::Measure() const {
  Geometry g;
  g.size = size();
  g.pixelRatio = devicePixelRatioF();
  const QFontMetricsF metrics(font());
  const bool wrapped = walk_ && walk_->FirstWrapped();
  // A wrapped walk needs a third legend line, which lowers the plot's top, so this must be known
  // before either axis is measured.
  g.layout = CostChartLayout(QSizeF(size()), metrics, wrapped ? 3 : 2);
  if (!walk_) return g;

  const auto states = walk_->States();
  const calc::CostBounds bounds = calc::BoundsOf(states, range_);
  g.y = calc::RoundedAxis(bounds.Lowest, bounds.Highest, g.layout.CostTickRoom());
  double costWidth = 0;
  const calc::ChartAxis whole =
      calc::RoundedAxis(wholeBounds_.Lowest, wholeBounds_.Highest, g.layout.CostTickRoom());
  for (const calc::ChartAxis& axis : {g.y, whole}) {
    for (const double tick : axis.Ticks()) {
      costWidth = std::max(costWidth, metrics.horizontalAdvance(Number(tick)));
    }
  }
  g.layout.FitNumbers(costWidth,
                      metrics.horizontalAdvance(Number(std::max(range_.End(), 1u))));
  // Must follow FitNumbers(), which needs the cost axis's numbers first: the tick room here is
  // worked out from the fitted plot width and the repairs number's width.
  g.x = calc::ExactAxis(range_.First(), range_.Last(), g.layout.RepairsTickRoom());

  // Device pixels, not logical ones: a plot 600.5 wide at ratio 1.5 gives 900.75, so 900 columns,
  // and never fewer than one.
  const auto columns =
      static_cast<std::size_t>(std::max(1.0, std::floor(g.layout.Plot().width() * g.pixelRatio)));
  const auto reduced = calc::ReduceColumns(states, range_, columns);
  // Span() counts steps, one less than states: 900 states, a span of 899, still fit 900 columns,
  // and the 901st starts the gathering.
  g.decimated = range_.Span() + 1 > columns;
  g.trace.reserve(static_cast<qsizetype>(g.decimated ? 4 * reduced.size() : reduced.size()));
  for (const calc::WalkColumn& c : reduced) {
    if (!g.decimated) {
      g.trace << At(g, c.First, c.FirstCost);
      continue;
    }
    // All four points share one x, so a column becomes a vertical stroke, joined to its neighbours
    // through its first and last cost. States 10 to 13 stand at 11.5; the doubles keep the half
    // and cannot overflow as the integers' sum could.
    const double middle = (double(c.First) + double(c.Last)) / 2;
    g.trace << At(g, middle, c.FirstCost) << At(g, middle, c.Lowest) << At(g, middle, c.Highest)
            << At(g, middle, c.LastCost);
  }
  PlaceMarks(g);
  // From halfway between the last true state and the first wrapped one.
  if (wrapped) {
    const QRectF plot = g.layout.Plot();
    // With the first wrapped state at 500 the shade starts at 499.5. It is cut at the left edge
    // when that state lies before the range, and stays empty when it lies past the right. Only x
    // is used, so any cost would do.
    const double left = std::max(plot.left(), At(g, *walk_->FirstWrapped() - 0.5, g.y.low).x());
    if (left < plot.right()) g.wrapped = QRectF(QPointF(left, plot.top()), plot.bottomRight());
  }
  return g;
}

void CostChart::PlaceMarks(Geometry& g) const {
  const QRectF plot = g.layout.Plot();
  const double line = g.layout.Line();
  const QFontMetricsF metrics(font());
  const auto place = [&](calc::WalkMark mark) {
    MarkPlace p;
    p.at = At(g, mark.Repairs, mark.PrimeCost);
    if (mark.Repairs >= range_.First() && mark.Repairs <= range_.Last()) return p;
    p.side = mark.Repairs < range_.First() ? -1 : 1;
    // The cost axis spans only the states shown, so an outside mark may cost more or less than it
    // covers; the clamp then puts its arrow at the plot's top or foot.
    p.at = QPointF(p.side < 0 ? plot.left() : plot.right(),
                   std::clamp(p.at.y(), plot.top(), plot.bottom()));
    p.label = Utf8(calc::MarkLabel(mark));
    const double width = metrics.horizontalAdvance(p.label) + 2;
    const double top = std::clamp(p.at.y() - line / 2, plot.top(), plot.bottom() - line);
    const double left = p.side < 0 ? plot.left() + kArrow + 4 : plot.right() - kArrow - 4 - width;
    p.labelBox = QRectF(left, top, width, line);
    return p;
  };
  g.result = place(walk_->Result());
  g.lowest = place(walk_->Lowest());
  // Two labels on one side that would meet: the lowest's goes under the result's, or over
  // it at the plot's foot, and its arrow with it.
  QRectF& second = g.lowest.labelBox;
  const QRectF first = g.result.labelBox;
  if (g.result.side != 0 && g.result.side == g.lowest.side && second.intersects(first)) {
    // With a line of 15 and the plot ending at 400, a first label at 370 to 385 leaves just enough
    // room below; one at 380 to 395 sends the second up to 365.
    second.moveTop(first.bottom() + line <= plot.bottom() ? first.bottom() : first.top() - line);
    g.lowest.at.setY(second.center().y());
  }
  // A label at an arrow never covers the other mark drawn within the range: it goes under
  // that mark, or over it where the plot ends, and its arrow with it.
  const auto clear = [&](MarkPlace& arrow, const MarkPlace& mark, double reach) {
    // Acts only when one mark is an arrow and the other is in range, so at most one of the two
    // calls below moves anything, and never after the stacking above, which needs two arrows.
    if (arrow.side == 0 || mark.side != 0) return;
    const QRectF symbol(mark.at - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    QRectF& box = arrow.labelBox;
    const QRectF reached = box.united(QRectF(arrow.at - QPointF(kArrow, 6), QSizeF(2 * kArrow, 12)));
    if (!reached.intersects(symbol)) return;
    box.moveTop(symbol.bottom() + line <= plot.bottom() ? symbol.bottom() : symbol.top() - line);
    arrow.at.setY(box.center().y());
  };
  clear(g.lowest, g.result, kRingReach);
  clear(g.result, g.lowest, kDiamondReach);
}

// Takes the geometry as an argument because Measure() calls it while still building one; going
// through Current() there would start measuring again without end. Screen y grows downwards, so a
// cost fraction of 0.25 in a plot from 100 to 300 lies at 250.
QPointF CostChart::At(const Geometry& g, double repairs, double cost) {
  const QRectF plot = g.layout.Plot();
  return {plot.left() + g.x.Fraction(repairs) * plot.width(),
          plot.bottom() - g.y.Fraction(cost) * plot.height()};
}

QPointF CostChart::PointOf(double repairs, double cost) const {
  return At(Current(), repairs, cost);
}

double CostChart::RepairsAt(double x) const {
  const Geometry& g = Current();
  const QRectF plot = g.layout.Plot();
  // The inverse of At() along x: in a plot from 60 to 660 over 0 to 1000 repairs, 210 gives 0.25
  // and so 250. The clamps take in a pointer on the tick marks beside the plot or dragged beyond
  // it.
  const double fraction = std::clamp((x - plot.left()) / plot.width(), 0.0, 1.0);
  return std::clamp(g.x.low + fraction * (g.x.high - g.x.low), double(range_.First()),
                    double(range_.Last()));
}

std::optional<std::uint32_t> CostChart::PointedRepairs() const {
  if (!walk_ || !pointer_ || !Current().layout.PointerArea().contains(*pointer_)) {
    return std::nullopt;
  }
  // Rounds to the nearest state. RepairsAt() keeps within the range, so callers may index States()
  // with the result unchecked.
  return static_cast<std::uint32_t>(std::round(RepairsAt(pointer_->x())));
}

QStringList CostChart::Texts() const {
  if (!walk_) return {u"Нет расчета"_s};
  QStringList texts = {Utf8(calc::ResultLabel(walk_->Result())),
                       Utf8(calc::LowestLabel(walk_->Lowest()))};
  const std::optional<std::uint32_t> pointed = PointedRepairs();
  // The empty text holds the third place, so that the painters can rely on the order: result,
  // lowest, pointer.
  texts << (pointed ? Utf8(calc::PointerLabel(*pointed, walk_->States()[*pointed])) : QString());
  return texts;
}

QString CostChart::RangeText() const {
  return walk_ ? Utf8(calc::RangeLabel(range_)) : QString();
}

QString CostChart::WrapText() const {
  return walk_ && walk_->FirstWrapped() ? Utf8(calc::WrapLabel(*walk_->FirstWrapped())) : QString();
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
    painter.drawRect(g.layout.Plot());
    QFont note = font();
    note.setPixelSize(18);
    painter.setFont(note);
    painter.setPen(QColor::fromRgb(kAxis));
    painter.drawText(g.layout.Plot(), Qt::AlignCenter, Texts().front());
    return;
  }
  PaintAxes(painter, g);
  if (!g.wrapped.isEmpty()) {
    QColor wash = QColor::fromRgb(kWrapped);
    wash.setAlpha(kWrappedAlpha);
    painter.fillRect(g.wrapped, wash);
    // Where the shade begins within the range shown, a line marks it.
    if (g.wrapped.left() > g.layout.Plot().left()) {
      painter.setPen(QPen(QColor::fromRgb(kWrapped), 1, Qt::DashLine));
      painter.drawLine(g.wrapped.topLeft(), g.wrapped.bottomLeft());
    }
  }
  PaintSelection(painter, g);
  painter.setPen(
      QPen(QColor::fromRgb(kLineColour), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  // A polyline through one point draws nothing, so a range of one state is drawn as a dot, which
  // the round cap shapes.
  if (g.trace.size() == 1) {
    painter.drawPoint(g.trace.front());
  } else {
    painter.setRenderHint(QPainter::Antialiasing, !g.decimated);
    painter.drawPolyline(g.trace);
    painter.setRenderHint(QPainter::Antialiasing);
  }
  PaintMarks(painter, g);
  PaintLegend(painter, g);
  PaintPointer(painter, g);
}

void CostChart::PaintAxes(QPainter& painter, const Geometry& g) const {
  const QRectF plot = g.layout.Plot();
  const double tick = CostChartLayout::kTick;
  painter.setBrush(Qt::NoBrush);
  for (const double cost : g.y.Ticks()) {
    const double y = At(g, g.x.low, cost).y();
    painter.setPen(QPen(QColor::fromRgb(kGrid), 1));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(QPen(QColor::fromRgb(kAxis), 1));
    painter.drawLine(QPointF(plot.left() - tick, y), QPointF(plot.left(), y));
    painter.setPen(QColor::fromRgb(kText));
    painter.drawText(g.layout.CostNumber(y), Qt::AlignRight | Qt::AlignVCenter, Number(cost));
  }
  for (const double repairs : g.x.Ticks()) {
    const double x = At(g, repairs, g.y.low).x();
    painter.setPen(QPen(QColor::fromRgb(kGrid), 1));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    painter.setPen(QPen(QColor::fromRgb(kAxis), 1));
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + tick));
    painter.setPen(QColor::fromRgb(kText));
    painter.drawText(g.layout.RepairsNumber(x), Qt::AlignHCenter | Qt::AlignTop, Number(repairs));
  }
  painter.setPen(QPen(QColor::fromRgb(kAxis), 1));
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  painter.drawLine(plot.bottomLeft(), plot.topLeft());

  painter.setPen(QColor::fromRgb(kText));
  painter.drawText(g.layout.CostTitle(), Qt::AlignLeft | Qt::AlignVCenter, u"Цена одного боя"_s);
  painter.drawText(g.layout.RangeTitle(), Qt::AlignHCenter | Qt::AlignVCenter, RangeText());
}

void CostChart::PaintMarks(QPainter& painter, const Geometry& g) const {
  const std::pair<const MarkPlace&, QRgb> marks[] = {{g.result, kResultColour},
                                                     {g.lowest, kLowestColour}};
  // Thin guides down to the repairs axis tell where along it each mark stands.
  for (const auto& [mark, colour] : marks) {
    if (mark.side != 0) continue;
    QColor guide = QColor::fromRgb(colour);
    guide.setAlpha(110);
    painter.setPen(QPen(guide, 1, Qt::DashLine));
    painter.drawLine(mark.at, QPointF(mark.at.x(), g.layout.Plot().bottom()));
  }
  for (const auto& [mark, colour] : marks) {
    if (mark.side == 0) continue;
    PaintArrow(painter, mark.at, mark.side, colour);
    painter.setPen(QColor::fromRgb(colour));
    painter.drawText(mark.labelBox, Qt::AlignCenter, mark.label);
  }
  // The ring goes last and is hollow, with its inner edge at 5.75, so the diamond's 5.5 still
  // shows within it when both marks stand on the same state.
  if (g.lowest.side == 0) PaintLowestMark(painter, g.lowest.at);
  if (g.result.side == 0) PaintResultMark(painter, g.result.at);
}

void CostChart::PaintLegend(QPainter& painter, const Geometry& g) const {
  const QStringList texts = Texts();
  PaintResultMark(painter, g.layout.LegendSymbol(0));
  PaintLowestMark(painter, g.layout.LegendSymbol(1));
  painter.setPen(QColor::fromRgb(kText));
  for (int i = 0; i < 2; ++i) {
    painter.drawText(g.layout.LegendText(i), Qt::AlignLeft | Qt::AlignVCenter, texts[i]);
  }
  const QString wrap = WrapText();
  // This is the condition on which Measure() reserved the third line, and it concerns the whole
  // walk, so the note stays even while no shaded state is in the range.
  if (wrap.isEmpty()) return;
  const QPointF at = g.layout.LegendSymbol(2);
  QColor wash = QColor::fromRgb(kWrapped);
  wash.setAlpha(kWrappedAlpha * 2);
  painter.setPen(QPen(QColor::fromRgb(kWrapped), 1));
  painter.setBrush(wash);
  painter.drawRect(QRectF(at - QPointF(6, 5), QSizeF(12, 10)));
  painter.setPen(QColor::fromRgb(kWrapped));
  painter.drawText(g.layout.LegendText(2), Qt::AlignLeft | Qt::AlignVCenter, wrap);
}

void CostChart::PaintPointer(QPainter& painter, const Geometry& g) const {
  const std::optional<std::uint32_t> pointed = PointedRepairs();
  if (!pointed) return;
  const QRectF plot = g.layout.Plot();
  const QPointF at = At(g, *pointed, walk_->States()[*pointed].PrimeCost);
  painter.setPen(QPen(QColor::fromRgb(kAxis), 1, Qt::DotLine));
  painter.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
  painter.setPen(QPen(Qt::white, 1.5));
  painter.setBrush(QColor::fromRgb(kLineColour));
  painter.drawEllipse(at, 4, 4);

  painter.setPen(QColor::fromRgb(kText));
  painter.drawText(g.layout.PointerLine(), Qt::AlignLeft | Qt::AlignVCenter, Texts().back());
}

// The band a drag with Shift held has covered so far.
void CostChart::PaintSelection(QPainter& painter, const Geometry& g) const {
  if (!drag_ || !drag_->selecting || !pointer_) return;
  const QRectF plot = g.layout.Plot();
  const auto within = [&](double x) { return std::clamp(x, plot.left(), plot.right()); };
  // Both ends are held to the plot, just as RepairsAt() holds them on release, so the band and the
  // selection agree. Dragging left gives a negative width, which normalized() turns round.
  const QRectF band(QPointF(within(drag_->from.x()), plot.top()),
                    QPointF(within(pointer_->x()), plot.bottom()));
  QColor fill = QColor::fromRgb(kLineColour);
  fill.setAlpha(40);
  painter.fillRect(band.normalized(), fill);
}

void CostChart::resizeEvent(QResizeEvent*) { geometry_.reset(); }

void CostChart::changeEvent(QEvent* event) {
  // Current() does not compare fonts, so the reset must happen here; the base class then asks for
  // the repaint.
  if (event->type() == QEvent::FontChange) geometry_.reset();
  QWidget::changeEvent(event);
}

}  // namespace ui
