#include "ui/chart/cost_chart.h"

#include <QImage>
#include <memory>
#include <vector>

#include "calc/cost_walk.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

using Costs = std::vector<int>;

std::shared_ptr<const calc::CostWalk> WalkOf(const Costs& costs, std::uint32_t result = 0) {
  std::vector<calc::WalkState> states;
  for (std::size_t k = 0; k < costs.size(); ++k) {
    states.push_back({static_cast<std::int32_t>(100 + 10 * k), costs[k]});
  }
  return std::make_shared<const calc::CostWalk>(std::move(states), result);
}

// Whether a pixel within `radius` of `at` has this colour, or mostly: antialiasing blends a
// line that falls between two pixel rows into both.
bool HasColourNear(const QImage& image, QPointF at, QRgb colour, int radius = 2) {
  const double ratio = image.devicePixelRatio();
  const QPoint centre = (at * ratio).toPoint();
  const QColor want = QColor::fromRgb(colour);
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const QPoint p = centre + QPoint(dx, dy);
      if (!image.rect().contains(p)) continue;
      const QColor got = image.pixelColor(p);
      if (std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
              std::abs(got.blue() - want.blue()) <
          150) {
        return true;
      }
    }
  }
  return false;
}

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
  QPointF At(std::uint32_t repairs) const {
    return chart_->PointOf(repairs, chart_->Walk()->States()[repairs].PrimeCost);
  }

  std::unique_ptr<ui::CostChart> chart_;

 private Q_SLOTS:
  void init() {
    chart_ = std::make_unique<ui::CostChart>();
    chart_->resize(480, 320);
    chart_->show();
    QVERIFY(QTest::qWaitForWindowExposed(chart_.get()));
  }
  void cleanup() { chart_.reset(); }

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
      QVERIFY(!HasColourNear(image, (from + to) / 2 + QPointF(0, 25), ui::CostChart::kLineColour));
    }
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
    Costs costs(1'000'000, 100);
    costs[654'321] = 1000;
    costs[123'457] = -500;
    chart_->SetWalk(WalkOf(costs));
    const QImage image = Picture();
    const auto onSpike = [&](std::uint32_t repairs, int cost) {
      return HasColourNear(image, chart_->PointOf(repairs, cost), ui::CostChart::kLineColour, 3);
    };
    QVERIFY(onSpike(654'321, 900));
    QVERIFY(onSpike(123'457, -400));
    QVERIFY(!onSpike(400'000, 900));
    QVERIFY(!onSpike(400'000, -400));
  }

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
    for (std::uint32_t k = 0; k <= last; ++k) QVERIFY(At(k).y() <= At(lowest).y());
    QCOMPARE(At(result).x() - At(0).x(), (At(last).x() - At(0).x()) * result / last);

    const QImage image = Picture();
    QVERIFY(HasColourNear(image, At(lowest), ui::CostChart::kLowestColour, 1));
    // The result's mark is a ring around its state.
    QVERIFY(HasColourNear(image, At(result) + QPointF(7, 0), ui::CostChart::kResultColour, 1));
    QVERIFY(HasColourNear(image, At(result) - QPointF(0, 7), ui::CostChart::kResultColour, 1));
  }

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
};

TOLVENAR_UI_TEST_MAIN(CostChartTest)
#include "cost_chart_test.moc"
