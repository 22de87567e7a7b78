#include "ui/chart/cost_chart.h"

#include <QImage>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QRegularExpression>
#include <memory>
#include <vector>

#include "calc/chart_range.h"
#include "calc/cost_walk.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

// Data columns carry their values through Qt's meta-type system. The macro has to stand outside
// any namespace and before the first addColumn or QFETCH with the type.
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(calc::ChartRange)

namespace {

using Costs = std::vector<int>;

std::shared_ptr<const calc::CostWalk> WalkOf(const Costs& costs, std::uint32_t result = 0,
                                             std::optional<std::uint32_t> wrapped = {}) {
  std::vector<calc::WalkState> states;
  for (std::size_t k = 0; k < costs.size(); ++k) {
    states.push_back({static_cast<std::int32_t>(100 + 10 * k), costs[k]});
  }
  const calc::WalkMark lowest = calc::CostWalk(states, result).Lowest();
  return std::make_shared<const calc::CostWalk>(std::move(states), result, lowest, wrapped);
}

// Whether a pixel within `radius` of `at` has this colour, or mostly: antialiasing blends a
// line that falls between two pixel rows into both.
bool HasColourNear(const QImage& image, QPointF at, QRgb colour, int radius = 2) {
  // The point is in the widget's logical coordinates, but the grabbed image is in device pixels.
  // Without the ratio the search would look in the wrong place on a scaled screen.
  const double ratio = image.devicePixelRatio();
  const QPoint centre = (at * ratio).toPoint();
  const QColor want = QColor::fromRgb(colour);
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const QPoint p = centre + QPoint(dx, dy);
      if (!image.rect().contains(p)) continue;
      const QColor got = image.pixelColor(p);
      // The differences of the three channels are summed, out of 765 at most. A line blended half
      // and half with its background still counts when the two colours differ by less than 300 in
      // all, as the blend then halves that to under 150.
      if (std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
              std::abs(got.blue() - want.blue()) <
          150) {
        return true;
      }
    }
  }
  return false;
}

// Mouse events straight to the chart, with the buttons and keys held as given: the test
// library's pointer moves do not carry a held button.
void SendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::KeyboardModifiers keys = Qt::NoModifier) {
  // Qt reports the buttons still down after the event, so a release carries none. A move sent with
  // NoButton is a plain hover.
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, keys);
  QApplication::sendEvent(widget, &event);
}

// Two moves, by way of the midpoint, so a drag that adds up its steps must come to the same place
// as one that jumps. With both ends equal this is a click whose moves go nowhere.
void Drag(QWidget* widget, QPointF from, QPointF to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
  SendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, keys);
  SendMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton, keys);
  SendMouse(widget, QEvent::MouseMove, to, Qt::LeftButton, keys);
  SendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, keys);
}

// One notch of a common wheel is 120 units of angle. Positive notches zoom in and negative ones
// zoom out.
void Wheel(QWidget* widget, QPointF at, int notches) {
  QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

// Unlike HasColourNear this wants the exact value, alpha included, so pixels blended by
// antialiasing do not count.
bool HasColourAnywhere(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == colour) return true;
    }
  }
  return false;
}

}  // namespace

class CostChartTest : public QObject {
  Q_OBJECT

 private:
  QImage Picture() const { return chart_->grab().toImage(); }
  // Needs a walk to be set and a repair count below its number of states, as the count indexes
  // them directly. The point holds only until the next change of range or size.
  QPointF At(std::uint32_t repairs) const {
    return chart_->PointOf(repairs, chart_->Walk()->States()[repairs].PrimeCost);
  }

  std::unique_ptr<ui::CostChart> chart_;

 private Q_SLOTS:
  // Runs before each data row as well as each plain test, so no range, walk or pointer position is
  // carried from one to the next.
  void init() {
    chart_ = std::make_unique<ui::CostChart>();
    chart_->resize(480, 320);
    chart_->show();
    QVERIFY(QTest::qWaitForWindowExposed(chart_.get()));
  }
  void cleanup() { chart_.reset(); }

  // The flat row has no cost span to scale by, and the span of the large costs, 4,000,000,000,
  // does not fit a signed 32-bit integer.
  void drawsThePointsItIsGiven_data() {
    QTest::addColumn<Costs>("costs");
    QTest::addColumn<QSize>("size");
    QTest::newRow("down and up") << Costs{50, 30, 20, 25, 40} << QSize(480, 320);
    QTest::newRow("down and up, larger window") << Costs{50, 30, 20, 25, 40} << QSize(900, 600);
    QTest::newRow("flat") << Costs{7, 7, 7} << QSize(480, 320);
    QTest::newRow("negative costs") << Costs{-5, 10, -20, 3} << QSize(480, 320);
    QTest::newRow("large costs") << Costs{2000000000, -2000000000, 0} << QSize(600, 400);
  }
  // The line passes through every state and between them, and nowhere far from them.
  void drawsThePointsItIsGiven() {
    QFETCH(Costs, costs);
    QFETCH(QSize, size);
    chart_->resize(size);
    chart_->SetWalk(WalkOf(costs));
    const QImage image = Picture();
    const auto last = static_cast<std::uint32_t>(costs.size() - 1);
    QVERIFY(At(last).x() > size.width() * 0.85);  // the walk spans the width it is given
    for (std::uint32_t k = 0; k + 1 < costs.size(); ++k) {
      const QPointF from = At(k);
      const QPointF to = At(k + 1);
      QVERIFY2(HasColourNear(image, (from + to) / 2, ui::CostChart::kLineColour),
               qPrintable(u"between %1 and %2 repairs"_s.arg(k).arg(k + 1)));
      // 25 pixels down is far beyond the search radius of 2, so an area filled below the line or a
      // stray second stroke would be found here.
      QVERIFY(!HasColourNear(image, (from + to) / 2 + QPointF(0, 25), ui::CostChart::kLineColour));
    }
    // The result's mark, at state 0 by default, needs no such exception: it is a ring, and the
    // line is still looked for inside it.
    const std::uint32_t lowest = chart_->Walk()->Lowest().Repairs;
    for (std::uint32_t k = 0; k <= last; ++k) {
      if (k == lowest) continue;  // under the lowest cost's mark
      QVERIFY2(HasColourNear(image, At(k), ui::CostChart::kLineColour),
               qPrintable(u"after %1 repairs"_s.arg(k)));
    }
  }

  // A million states, all at one cost but two: each spike still reaches its full height in
  // its pixel column.
  void keepsEverySpikeOfAMillionStates() {
    // At 480 pixels wide, each pixel column stands for more than 2000 states, so drawing just one
    // state per column would lose a single odd one.
    Costs costs(1'000'000, 100);
    costs[654'321] = 1000;
    costs[123'457] = -500;
    chart_->SetWalk(WalkOf(costs));
    const QImage image = Picture();
    // The probes stop 100 short of each peak, to meet the spike's stroke and not its tip or the
    // mark at the lowest cost. The same heights at 400,000, where no spike is, must be empty.
    const auto onSpike = [&](std::uint32_t repairs, int cost) {
      return HasColourNear(image, chart_->PointOf(repairs, cost), ui::CostChart::kLineColour, 3);
    };
    QVERIFY(onSpike(654'321, 900));
    QVERIFY(onSpike(123'457, -400));
    QVERIFY(!onSpike(400'000, 900));
    QVERIFY(!onSpike(400'000, -400));
  }

  // Of equal costs the first is the lowest: 279 stands after 2, 3 and 4 repairs, and 2 is
  // expected. The rows also cover the three wordings, with no repairs, one and several.
  void marksAreWhereTheValuesSay_data() {
    QTest::addColumn<Costs>("costs");
    QTest::addColumn<uint>("result");
    QTest::addColumn<uint>("lowest");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("result after the lowest")
        << Costs{369, 323, 279, 279, 279, 280} << 4u << 2u
        << QStringList{u"Результат расчета: 279 после 4 ремонтов"_s,
                       u"Дешевле всего: 279 после 2 ремонтов"_s};
    QTest::newRow("both at the start") << Costs{129, 175, 197} << 0u << 0u
                                       << QStringList{u"Результат расчета: 129 без ремонтов"_s,
                                                      u"Дешевле всего: 129 без ремонтов"_s};
    QTest::newRow("lowest after one repair, result at the end")
        << Costs{90, -113, 23, 60} << 3u << 1u
        << QStringList{u"Результат расчета: 60 после 3 ремонтов"_s,
                       u"Дешевле всего: -113 после 1 ремонта"_s};
  }
  void marksAreWhereTheValuesSay() {
    QFETCH(Costs, costs);
    QFETCH(uint, result);
    QFETCH(uint, lowest);
    QFETCH(QStringList, labels);
    chart_->SetWalk(WalkOf(costs, result));
    QCOMPARE(chart_->Walk()->Lowest().Repairs, lowest);
    QCOMPARE(chart_->Texts().mid(0, 2), labels);

    // No state lies below the lowest mark, and the result stands at its share of the width.
    const auto last = static_cast<std::uint32_t>(costs.size() - 1);
    // Widget y grows downwards, so the lowest cost has the largest y.
    for (std::uint32_t k = 0; k <= last; ++k) QVERIFY(At(k).y() <= At(lowest).y());
    // Repairs are spaced evenly: result 4 of a last 5 stands four fifths of the way from the first
    // state to the last.
    QCOMPARE(At(result).x() - At(0).x(), (At(last).x() - At(0).x()) * result / last);

    const QImage image = Picture();
    // When both marks fall on one state, as in the row with both at the start, the lowest colour
    // must still show at the centre with the ring around it.
    QVERIFY(HasColourNear(image, At(lowest), ui::CostChart::kLowestColour, 1));
    // The result's mark is a ring around its state.
    QVERIFY(HasColourNear(image, At(result) + QPointF(7, 0), ui::CostChart::kResultColour, 1));
    QVERIFY(HasColourNear(image, At(result) - QPointF(0, 7), ui::CostChart::kResultColour, 1));
  }

  // The last of the texts is the pointer's line, empty while no state is pointed at. Only the
  // pointer's x chooses the state, as long as it is over the plot.
  void showsTheStateUnderThePointer() {
    chart_->SetWalk(WalkOf({50, 30, 20, 25, 40}, 2));
    QCOMPARE(chart_->Texts().back(), QString());
    QTest::mouseMove(chart_.get(), At(3).toPoint());
    QTRY_COMPARE(chart_->PointedRepairs(), std::optional<std::uint32_t>(3));
    QCOMPARE(chart_->Texts().back(),
             u"Под указателем: после 3 ремонтов — боев: 130, цена одного боя: 25"_s);
    QTest::mouseMove(chart_.get(), At(1).toPoint() + QPoint(0, 40));  // below the line too
    QTRY_COMPARE(chart_->PointedRepairs(), std::optional<std::uint32_t>(1));
    QTest::mouseMove(chart_.get(), QPoint(2, 2));  // over the legend, not the plot
    QTRY_COMPARE(chart_->PointedRepairs(), std::nullopt);
    QCOMPARE(chart_->Texts().back(), QString());
  }

  void clearingEmptiesIt() {
    chart_->SetWalk(WalkOf({50, 30, 20, 25, 40}, 2));
    // Shows first that the exact search does find the line when there is one, so that finding
    // nothing after the clearing means something.
    QVERIFY(HasColourAnywhere(Picture(), ui::CostChart::kLineColour));
    chart_->SetWalk(nullptr);
    QCOMPARE(chart_->Walk(), nullptr);
    QCOMPARE(chart_->Texts(), QStringList{u"Нет расчета"_s});
    const QImage image = Picture();
    for (const QRgb colour :
         {ui::CostChart::kLineColour, ui::CostChart::kResultColour, ui::CostChart::kLowestColour}) {
      QVERIFY(!HasColourAnywhere(image, colour));
    }
  }

  // The zoom and pan below run on a walk of 1001 states whose cost falls to its lowest, 300,
  // after 100 repairs and rises again; the run's result stands after 900.
  static Costs Valley() {
    // The cost after k repairs is 300 + |k - 100|: 400 at the start, 300 after 100, 1100 after 900
    // and 1200 at the end.
    Costs costs;
    for (int k = 0; k <= 1000; ++k) costs.push_back(300 + std::abs(k - 100));
    return costs;
  }
  // Only the x of PointOf is used, so the cost passed to it does not matter. Fractions of a repair
  // are allowed.
  QPointF OverPlot(double repairs) const {
    return {chart_->PointOf(repairs, 0).x(), chart_->Plot().center().y()};
  }

  void wheelZoomsAroundThePointer() {
    chart_->SetWalk(WalkOf(Valley(), 900));
    const QPointF at = OverPlot(800);
    Wheel(chart_.get(), at, 1);
    // A notch keeps four fifths of the span, here 800 of 1000. The pointer was 80 % along, so 640
    // repairs stay to its left: 800 - 640 = 160 is the first and 960 the last.
    QCOMPARE(chart_->Range(), calc::ChartRange(1000, 160, 960));
    QVERIFY(std::abs(chart_->PointOf(800, 0).x() - at.x()) < 1);  // still under the pointer
    Wheel(chart_.get(), at, 1);
    QCOMPARE(chart_->Range().Span(), 640u);
    QVERIFY(std::abs(chart_->PointOf(800, 0).x() - at.x()) < 1);
    // Three notches out undo the two in and ask for one more, which stops at the whole walk.
    Wheel(chart_.get(), at, -3);
    QVERIFY(chart_->Range().Whole());
  }

  // The states follow the pointer: a quarter of the plot's width is a quarter of the range.
  void dragPans() {
    chart_->SetWalk(WalkOf(Valley(), 900));
    chart_->SetRange(calc::ChartRange(1000, 200, 400));
    const QRectF plot = chart_->Plot();
    Drag(chart_.get(), plot.center(), plot.center() + QPointF(plot.width() / 4, 0));
    // The span is 200, so a quarter of the width is 50 repairs, and dragging right brings in
    // earlier ones. The next drag, a full width left, adds 200. The last would go far below zero
    // and stops at 0 with the span kept.
    QCOMPARE(chart_->Range(), calc::ChartRange(1000, 150, 350));
    Drag(chart_.get(), plot.center(), plot.center() - QPointF(plot.width(), 0));
    QCOMPARE(chart_->Range(), calc::ChartRange(1000, 350, 550));
    Drag(chart_.get(), plot.center(), plot.center() + QPointF(10 * plot.width(), 0));
    QCOMPARE(chart_->Range(), calc::ChartRange(1000, 0, 200));
  }

  void shiftDragSelectsARange() {
    chart_->SetWalk(WalkOf(Valley(), 900));
    // Dragged from right to left, so the chart has to put the ends in order. Each end may lie one
    // repair further out, for the rounding of a position to a whole repair.
    Drag(chart_.get(), OverPlot(600), OverPlot(300), Qt::ShiftModifier);
    const calc::ChartRange range = chart_->Range();
    QVERIFY2(range.First() >= 299 && range.First() <= 300 && range.Last() >= 600 &&
                 range.Last() <= 601,
             qPrintable(u"%1 to %2"_s.arg(range.First()).arg(range.Last())));
    // A click with Shift held selects nothing.
    Drag(chart_.get(), OverPlot(400), OverPlot(400), Qt::ShiftModifier);
    QCOMPARE(chart_->Range(), range);
  }

  // Plus halves the span about its middle and minus doubles it. From 0 to 100 doubling would begin
  // at -50, so the range is moved to 0 to 200. An arrow moves by a tenth of the span: 20 for a
  // span of 200, 1 for a span of 10.
  void keysZoomAndPan_data() {
    using calc::ChartRange;
    QTest::addColumn<ChartRange>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<ChartRange>("to");
    QTest::newRow("+") << ChartRange(1000) << int(Qt::Key_Plus) << ChartRange(1000, 250, 750);
    QTest::newRow("+ without Shift") << ChartRange(1000) << int(Qt::Key_Equal)
                                     << ChartRange(1000, 250, 750);
    QTest::newRow("-") << ChartRange(1000, 250, 750) << int(Qt::Key_Minus) << ChartRange(1000);
    QTest::newRow("- at the start") << ChartRange(1000, 0, 100) << int(Qt::Key_Minus)
                                    << ChartRange(1000, 0, 200);
    QTest::newRow("left") << ChartRange(1000, 400, 600) << int(Qt::Key_Left)
                          << ChartRange(1000, 380, 580);
    QTest::newRow("right") << ChartRange(1000, 400, 600) << int(Qt::Key_Right)
                           << ChartRange(1000, 420, 620);
    QTest::newRow("left at the start") << ChartRange(1000, 0, 200) << int(Qt::Key_Left)
                                       << ChartRange(1000, 0, 200);
    QTest::newRow("right by one at least") << ChartRange(1000, 500, 510) << int(Qt::Key_Right)
                                           << ChartRange(1000, 501, 511);
    QTest::newRow("home") << ChartRange(1000, 400, 600) << int(Qt::Key_Home) << ChartRange(1000);
  }
  void keysZoomAndPan() {
    QFETCH(calc::ChartRange, from);
    QFETCH(int, key);
    QFETCH(calc::ChartRange, to);
    chart_->SetWalk(WalkOf(Valley(), 900));
    chart_->SetRange(from);
    QTest::keyClick(chart_.get(), Qt::Key(key));
    QCOMPARE(chart_->Range(), to);
  }

  void doubleClickShowsTheWholeWalk() {
    chart_->SetWalk(WalkOf(Valley(), 900));
    chart_->SetRange(calc::ChartRange(1000, 400, 600));
    const QPointF at = chart_->Plot().center();
    // Qt sends the second press of a double click as its own event type in place of a press, hence
    // this order.
    SendMouse(chart_.get(), QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(chart_.get(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
    SendMouse(chart_.get(), QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    SendMouse(chart_.get(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
    QVERIFY(chart_->Range().Whole());
  }

  // Another walk is shown whole; a range for a walk of another length is ignored.
  void aNewWalkIsShownWhole() {
    chart_->SetWalk(WalkOf(Valley(), 900));
    chart_->SetRange(calc::ChartRange(1000, 400, 600));
    chart_->SetWalk(WalkOf({50, 30, 20, 25, 40}, 2));
    // A range is given by the last repair count, not by the number of states: five states make
    // ChartRange(4), and Valley's 1001 make ChartRange(1000).
    QCOMPARE(chart_->Range(), calc::ChartRange(4));
    chart_->SetRange(calc::ChartRange(1000, 400, 600));
    QCOMPARE(chart_->Range(), calc::ChartRange(4));
    QCOMPARE(chart_->RangeText(), u"Ремонты 0 – 4 из 4"_s);
  }

  // Zoomed to a hundred of a million states, the line passes through each of them, the cost
  // axis spans theirs alone, and the range is written under the plot.
  void aZoomShowsEveryStateOfItsRange() {
    // The fixed seed gives the same costs on every run.
    QRandomGenerator random(42);
    Costs costs(1'000'000);
    for (int& cost : costs) cost = random.bounded(-1'000'000, 1'000'000);
    // These lie from 100 to 999 among costs that spread over nearly two million. On an axis for
    // the whole walk they would take up less than a pixel of height.
    for (int k = 500'000; k < 500'100; ++k) costs[std::size_t(k)] = random.bounded(100, 1000);
    chart_->SetWalk(WalkOf(costs));
    chart_->SetRange(calc::ChartRange(999'999, 500'000, 500'099));
    QCOMPARE(chart_->RangeText(), u"Ремонты 500\u00a0000 – 500\u00a0099 из 999\u00a0999"_s);
    const QImage image = Picture();
    const QRectF plot = chart_->Plot();
    // Both start at the opposite edge of the plot, so that the loop can only move them towards the
    // real extremes.
    double lowest = plot.top();
    double highest = plot.bottom();
    for (std::uint32_t k = 500'000; k < 500'100; ++k) {
      QVERIFY2(HasColourNear(image, At(k), ui::CostChart::kLineColour),
               qPrintable(u"after %1 repairs"_s.arg(k)));
      // A hundred states have 99 gaps between them, so each is a little wider than a hundredth of
      // the plot.
      if (k > 500'000) QVERIFY(At(k).x() - At(k - 1).x() > plot.width() / 100);
      lowest = std::max(lowest, At(k).y());
      highest = std::min(highest, At(k).y());
    }
    QVERIFY(lowest > plot.bottom() - plot.height() / 4);
    QVERIFY(highest < plot.top() + plot.height() / 4);
  }

  // The sides are -1 for left of the range, 0 for within and 1 for right of it, with the result at
  // 900 and the lowest at 100. From 950 to 1000 the costs are 1150 to 1200, so both marks lie
  // below the axis and end at the same height, where their labels must still keep apart.
  void marksOutsideTheRangeAreArrowsAtItsEdge_data() {
    QTest::addColumn<calc::ChartRange>("range");
    QTest::addColumn<int>("resultSide");
    QTest::addColumn<int>("lowestSide");
    QTest::newRow("both within") << calc::ChartRange(1000) << 0 << 0;
    QTest::newRow("result right") << calc::ChartRange(1000, 0, 500) << 1 << 0;
    QTest::newRow("lowest left") << calc::ChartRange(1000, 500, 1000) << 0 << -1;
    QTest::newRow("either side") << calc::ChartRange(1000, 200, 800) << 1 << -1;
    QTest::newRow("both right") << calc::ChartRange(1000, 0, 50) << 1 << 1;
    QTest::newRow("both left, at one height") << calc::ChartRange(1000, 950, 1000) << -1 << -1;
  }
  void marksOutsideTheRangeAreArrowsAtItsEdge() {
    QFETCH(calc::ChartRange, range);
    QFETCH(int, resultSide);
    QFETCH(int, lowestSide);
    chart_->SetWalk(WalkOf(Valley(), 900));
    chart_->SetRange(range);
    const QImage image = Picture();
    const QRectF plot = chart_->Plot();
    // A failed QCOMPARE or QVERIFY returns from the lambda alone, so the failure is recorded and
    // the other mark is still checked.
    const auto check = [&](const ui::CostChart::MarkPlace& place, calc::WalkMark mark, int side,
                           QRgb colour, const QString& label) {
      QCOMPARE(place.side, side);
      if (side == 0) {
        QCOMPARE(place.at, chart_->PointOf(mark.Repairs, mark.PrimeCost));
        QVERIFY(place.label.isEmpty());
        return;
      }
      QCOMPARE(place.at.x(), side < 0 ? plot.left() : plot.right());
      QVERIFY(place.at.y() >= plot.top() && place.at.y() <= plot.bottom());
      QCOMPARE(place.label, label);
      QVERIFY(plot.contains(place.labelBox));
      // Multiplying by the side steps 4 pixels into the plot from either edge, onto the arrow's
      // body.
      QVERIFY(HasColourNear(image, place.at - QPointF(side * 4, 0), colour, 1));  // the arrow
    };
    const calc::CostWalk& walk = *chart_->Walk();
    check(chart_->ResultPlace(), walk.Result(), resultSide, ui::CostChart::kResultColour,
          u"1\u00a0100 после 900 ремонтов"_s);
    check(chart_->LowestPlace(), walk.Lowest(), lowestSide, ui::CostChart::kLowestColour,
          u"300 после 100 ремонтов"_s);
    QVERIFY(!chart_->ResultPlace().labelBox.intersects(chart_->LowestPlace().labelBox));
  }

  // A label at an edge's arrow keeps clear of the mark drawn within the range, at the height
  // the arrow's own cost would put it: the lowest's of the result's ring, and the other way.
  void edgeLabelsKeepClearOfTheMarks_data() {
    QTest::addColumn<Costs>("costs");
    QTest::addColumn<int>("result");
    QTest::addColumn<calc::ChartRange>("range");
    Costs costs(100, 500);
    costs[50] = 100;   // the result, near the right of the range shown
    costs[99] = 99;    // the lowest, beyond it, at much the same height
    QTest::newRow("the lowest's label and the ring") << costs << 50 << calc::ChartRange(99, 0, 56);
    Costs back(100, 500);
    back[3] = 99;     // the lowest, near the left of the range shown
    back[0] = 100;    // the result, before it
    QTest::newRow("the result's label and the diamond") << back << 0 << calc::ChartRange(99, 1, 60);
  }

  void edgeLabelsKeepClearOfTheMarks() {
    QFETCH(Costs, costs);
    QFETCH(int, result);
    QFETCH(calc::ChartRange, range);
    chart_->SetWalk(WalkOf(costs, std::uint32_t(result)));
    chart_->SetRange(range);
    const ui::CostChart::MarkPlace inside =
        chart_->ResultPlace().side == 0 ? chart_->ResultPlace() : chart_->LowestPlace();
    const ui::CostChart::MarkPlace arrow =
        chart_->ResultPlace().side == 0 ? chart_->LowestPlace() : chart_->ResultPlace();
    QCOMPARE(inside.side, 0);
    QVERIFY(arrow.side != 0);
    // The ring reaches 7 px and half its pen from its centre, the diamond 5.5 px and its edge.
    const double reach = chart_->ResultPlace().side == 0 ? 9 : 7;
    const QRectF symbol(inside.at - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    QVERIFY2(!arrow.labelBox.intersects(symbol), qPrintable(arrow.label));
    QVERIFY(!QRectF(arrow.at - QPointF(10, 6), QSizeF(20, 12)).intersects(symbol));
    QVERIFY(chart_->Plot().contains(arrow.labelBox));
  }

  // A click on the plot picks the state under the pointer; a pan or a selection does not.
  void clickPicksTheStateUnderThePointer() {
    chart_->SetWalk(WalkOf({50, 30, 20, 25, 40}, 2));
    QSignalSpy picked(chart_.get(), &ui::CostChart::StatePicked);
    SendMouse(chart_.get(), QEvent::MouseButtonPress, At(3) + QPointF(1, 30), Qt::LeftButton);
    SendMouse(chart_.get(), QEvent::MouseButtonRelease, At(3) + QPointF(2, 31), Qt::LeftButton);
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.front().front().value<std::uint32_t>(), 3u);
    Drag(chart_.get(), At(1), At(3));
    Drag(chart_.get(), At(1), At(3), Qt::ShiftModifier);
    QCOMPARE(picked.size(), 1);
  }

  // The states from the first whose figures wrapped on are shaded, from halfway after the
  // last true one, and a third line of the legend says from which repair; the plot makes
  // room for it.
  void wrappedStatesAreShadedAndNamed() {
    const Costs costs = {50, 30, 20, 25, 40, 35};
    chart_->SetWalk(WalkOf(costs, 2));
    const double plainTop = chart_->Plot().top();
    QVERIFY(chart_->WrapText().isEmpty());
    QVERIFY(chart_->WrappedArea().isEmpty());

    chart_->SetWalk(WalkOf(costs, 2, 3));
    QCOMPARE(chart_->WrapText(), u"Суммы вышли за 32 бита после ремонта 3: дальше числа неверны"_s);
    QVERIFY(chart_->Plot().top() > plainTop);
    const QRectF plot = chart_->Plot();
    const QRectF area = chart_->WrappedArea();
    QCOMPARE(area.left(), (At(2).x() + At(3).x()) / 2);
    QCOMPARE(area.right(), plot.right());
    QCOMPARE(area.top(), plot.top());
    const QImage image = Picture();
    const int y = int(plot.top() + 3);
    const QColor shaded = image.pixelColor(int(area.left() + 3), y);
    QVERIFY2(shaded.red() > shaded.green() + 10, qPrintable(shaded.name()));
    QCOMPARE(image.pixelColor(int((At(0).x() + At(1).x()) / 2), y), QColor(Qt::white));

    // Zoomed to the states before it, none of the plot is shaded; past it, all.
    chart_->SetWalk(WalkOf(Costs(40, 7), 2, 25));
    chart_->SetRange(calc::ChartRange(39, 0, 15));
    QVERIFY(chart_->WrappedArea().isEmpty());
    chart_->SetRange(calc::ChartRange(39, 30, 39));
    QCOMPARE(chart_->WrappedArea(), QRectF(chart_->Plot().topLeft(), chart_->Plot().bottomRight()));
    chart_->SetWalk(WalkOf(Costs(40, 7), 2, 0));
    QCOMPARE(chart_->WrapText(), u"Суммы вышли за 32 бита уже до ремонтов: числа неверны"_s);
  }

  // The legend, the pointer's line and the range print numbers as the axes do, in groups of
  // three digits.
  void everyTextHasTheOneNumberForm() {
    chart_->SetWalk(WalkOf(Valley(), 900));
    // Sent directly, so the chart has handled the move by the time the call returns and no waiting
    // is needed. State 900 has 100 + 10 * 900 = 9100 and costs 1100, both long enough to be
    // grouped, while 900 and 300 stay plain.
    SendMouse(chart_.get(), QEvent::MouseMove, At(900), Qt::NoButton);
    QCOMPARE(chart_->PointedRepairs(), std::optional<std::uint32_t>(900));
    QCOMPARE(chart_->Texts(),
             (QStringList{u"Результат расчета: 1\u00a0100 после 900 ремонтов"_s,
                          u"Дешевле всего: 300 после 100 ремонтов"_s,
                          u"Под указателем: после 900 ремонтов — боев: 9\u00a0100, цена одного "
                          u"боя: 1\u00a0100"_s}));
    QCOMPARE(chart_->RangeText(), u"Ремонты 0 – 1\u00a0000 из 1\u00a0000"_s);
  }
};

TOLVENAR_UI_TEST_MAIN(CostChartTest)
#include "cost_chart_test.moc"
