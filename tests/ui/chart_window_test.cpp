#include <QComboBox>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QTimer>

#include "ui/chart/cost_chart.h"
#include "address_space_limit.h"
#include "ui/kit/message_box.h"
#include "ui/chart/cost_chart_window.h"
#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

class ChartWindowTest : public test_support::WindowTest {
  Q_OBJECT

 private:
  QMenu* Menu() const { return Find<QMenu>(u"ResultGridMenu"_s); }
  // Opens the grid's menu as the context-menu key does and takes "График…".
  ui::CostChartWindow* OpenChart() {
    if (!ChooseGridMenuItem(u"График…"_s)) return nullptr;
    auto* chart = Window().findChild<ui::CostChartWindow*>();
    return chart != nullptr && QTest::qWaitForWindowExposed(chart) ? chart : nullptr;
  }
  // The defaults with resale not taken into account, calculated.
  void CalculateWithoutResale() {
    Click(u"UseSellingLabel"_s);
    Click(u"AddRepairs"_s);
    Click(u"StartCalculation"_s);
  }

 private Q_SLOTS:
  // The walk of the largest item takes 8 MB when the chart first asks for it. Without room
  // for it and the toolkit's headroom, the calculation is reported and the open chart shows
  // no walk rather than the earlier one; opened again with room, it shows the walk. (Declared
  // everywhere, as moc does not see the sanitizers' macros.)
  void walkWithoutRoomIsReportedAndShownLater() {
#if !TOLVENAR_LIMITS_WORK
    QSKIP("no address-space limit here");
#else
#if defined(__GLIBC__)
    // Big blocks mapped on their own and given back when freed: free holes in the heap, left
    // by earlier tests, would lend the walk room beyond the limit's spare. (First for the same
    // reason.)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    for (const QString& name : {u"StartCurrentDurabilityEnter"_s, u"StartMaxDurabilityEnter"_s,
                               u"NewMaxDurabilityEnter"_s, u"RepairsToEnter"_s}) {
      Type(name, u"1048559"_s);
    }
    Click(u"AddRepairs"_s);
    Click(u"StartCalculation"_s);
    ui::CostChartWindow* chart = OpenChart();
    QVERIFY(chart != nullptr);
    QVERIFY(chart->Chart()->Walk() != nullptr);

    QList<test_support::SeenBox> seen;
    {
      // Beside what the handler holds for its box while it runs.
      test_support::AddressSpaceLimit limit(20 * test_support::AddressSpaceLimit::kMiB +
                                            ui::kBoxReserveBytes);
      seen = ClickThrough(u"StartCalculation"_s);
    }
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, u"Out of memory."_s);
    QCOMPARE(Edit(u"RepairingsAllShow"_s)->text(), u"6847"_s);  // the calculation itself done
    QCOMPARE(chart->Chart()->Walk(), nullptr);
    QCOMPARE(chart->Chart()->Texts(), QStringList{u"Нет расчета"_s});

    chart = OpenChart();
    QVERIFY(chart != nullptr);
    QVERIFY(chart->Chart()->Walk() != nullptr);
    QCOMPARE(chart->Chart()->Walk()->States().size(), 1048559u);
#endif
  }

  // The chart follows the table's items and a separator in the grid's menu; the smiths'
  // window comes after it.
  void menuHoldsTheChartAfterTheTable() {
    QStringList items;
    for (const QAction* action : Menu()->actions()) {
      items << (action->isSeparator() ? u"-"_s : action->text());
    }
    QCOMPARE(items, (QStringList{u"Копировать"_s, u"Копировать таблицу"_s,
                                 u"Сохранить как CSV…"_s, u"-"_s, u"График…"_s,
                                 u"Подбор кузнецов…"_s}));
  }

  void opensTheEmptyChartBeforeAnyCalculation() {
    ui::CostChartWindow* chart = OpenChart();
    QVERIFY(chart != nullptr);
    QCOMPARE(chart->windowTitle(), u"График себестоимости"_s);
    QVERIFY(chart->isWindow());
    QCOMPARE(chart->windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(chart->Chart()->Texts(), QStringList{u"Нет расчета"_s});
    // The main window goes on taking input while the chart is open.
    CalculateWithoutResale();
    QCOMPARE(Edit(u"PrimeCostShow"_s)->text(), u"279"_s);
  }

  // The chart opens beside the main window, wholly on its screen, and closed and opened
  // again it opens there again.
  void opensBesideTheMainWindow() {
    for (int opening = 0; opening < 2; ++opening) {
      ui::CostChartWindow* chart = OpenChart();
      QVERIFY(chart != nullptr);
      const QRect frame = chart->frameGeometry();
      QVERIFY2(Window().screen()->availableGeometry().contains(frame),
               qPrintable(u"%1,%2 %3x%4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width())
                              .arg(frame.height())));
      QVERIFY(!frame.intersects(Window().frameGeometry()));
      QVERIFY(chart->width() >= chart->minimumSizeHint().width());
      QVERIFY(chart->height() >= chart->minimumSizeHint().height());
      chart->close();
    }
  }

  // A size the user gives the window is kept for the next opening, when the room holds it:
  // one between the least and the one the room gave.
  void keepsTheSizeTheUserGaveIt() {
    ui::CostChartWindow* chart = OpenChart();
    QVERIFY(chart != nullptr);
    const QSize chosen = (chart->size() + chart->minimumSizeHint()) / 2;
    QVERIFY(chosen != chart->size());
    chart->resize(chosen);
    chart->close();
    QVERIFY(OpenChart() != nullptr);
    QCOMPARE(chart->size(), chosen);
  }

  // A size that a lack of room imposed is not kept: opened again where the room is back, the
  // window has its own size again.
  void sizeTheRoomImposedIsNotKept() {
    const QRect screen = Window().screen()->availableGeometry();
    const QSize frame = Window().frameGeometry().size();
    // In the middle of the screen no side holds the chart's own size whole.
    Window().move(screen.center() - QPoint(frame.width(), frame.height()) / 2);
    ui::CostChartWindow* chart = OpenChart();
    QVERIFY(chart != nullptr);
    const QSize own = chart->Chart()->sizeHint();
    QVERIFY2(chart->size().width() < own.width() || chart->size().height() < own.height(),
             qPrintable(u"%1x%2"_s.arg(chart->width()).arg(chart->height())));
    chart->close();
    // In the corner the chart's own size fits beside it, where the screen is large enough.
    const QSize extra = frame - Window().size();
    if (screen.width() - frame.width() < own.width() + extra.width() &&
        screen.height() - frame.height() < own.height() + extra.height()) {
      QSKIP("this screen has no room for the chart's own size beside the main window");
    }
    Window().move(screen.topLeft());
    QVERIFY(OpenChart() != nullptr);
    QCOMPARE(chart->size(), own);
  }

  // A new calculation redraws the chart; clearing empties it; one that stops with its
  // message leaves it as it was.
  void followsTheLastSuccessfulCalculation() {
    ui::CostChartWindow* chart = OpenChart();
    QVERIFY(chart != nullptr);
    CalculateWithoutResale();
    const calc::CostWalk* walk = chart->Chart()->Walk();
    QVERIFY(walk != nullptr);
    QCOMPARE(walk->States().size(), 80u);
    QCOMPARE(chart->Chart()->Texts().mid(0, 2),
             (QStringList{u"Результат расчета: 279 после 11 ремонтов"_s,
                          u"Дешевле всего: 279 после 7 ремонтов"_s}));

    Click(u"ClearResult"_s);
    QCOMPARE(chart->Chart()->Walk(), nullptr);
    QCOMPARE(chart->Chart()->Texts(), QStringList{u"Нет расчета"_s});

    Type(u"RepairsToEnter"_s, u"40"_s);
    Click(u"AddRepairs"_s);
    // "Указаны параметры не для всех ремонтов!"
    QCOMPARE(ClickThrough(u"StartCalculation"_s).size(), 1);
    QCOMPARE(chart->Chart()->Walk(), nullptr);

    Type(u"RepairsFromEnter"_s, u"41"_s);
    Type(u"RepairsToEnter"_s, u"79"_s);
    Click(u"AddRepairs"_s);
    Click(u"StartCalculation"_s);
    QVERIFY(chart->Chart()->Walk() != nullptr);
    QCOMPARE(chart->Chart()->Texts().mid(0, 2),
             (QStringList{u"Результат расчета: 279 после 11 ремонтов"_s,
                          u"Дешевле всего: 279 после 7 ремонтов"_s}));
  }

  // A click on a state of the chart makes its repair's row the grid's current one, in the
  // column that was current; a state past the rows the table shows changes nothing.
  void clickOnTheChartPicksTheRow() {
    CalculateWithoutResale();
    Grid()->setCurrentIndex(Grid()->model()->index(0, 2));
    ui::CostChartWindow* chart = OpenChart();
    QVERIFY(chart != nullptr);
    ui::CostChart* plot = chart->Chart();
    const auto click = [plot](std::uint32_t repairs) {
      const QPointF at = plot->PointOf(repairs, plot->Walk()->States()[repairs].PrimeCost);
      for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, plot->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(plot, &event);
      }
    };
    click(5);
    QCOMPARE(Grid()->currentIndex(), Grid()->model()->index(5, 2));  // the row of repair 5
    click(40);  // minimum search stopped after 11 repairs
    QCOMPARE(Grid()->currentIndex(), Grid()->model()->index(5, 2));
  }

  // A calculation that fails with an error leaves the chart as the last one that succeeded
  // drew it. With minimum search and resale off, this item's uses wrap to exactly 2^32 at
  // 60 % (a division by zero), but not at 10 %.
  void failedCalculationLeavesTheChart() {
    Type(u"StartCurrentDurabilityEnter"_s, u"143863"_s);
    Type(u"StartMaxDurabilityEnter"_s, u"200000"_s);
    Type(u"NewMaxDurabilityEnter"_s, u"200000"_s);
    Type(u"RepairsToEnter"_s, u"199999"_s);
    Click(u"UseSellingLabel"_s);
    Click(u"UseMinimumSearch"_s);
    auto* percent = Find<QComboBox>(u"RepairPercentEnter"_s);
    percent->setCurrentText(u"10%"_s);
    Click(u"AddRepairs"_s);
    Click(u"StartCalculation"_s);
    ui::CostChartWindow* chart = OpenChart();
    QVERIFY(chart != nullptr);
    const calc::CostWalk* before = chart->Chart()->Walk();
    QVERIFY(before != nullptr);
    const QStringList texts = chart->Chart()->Texts();

    percent->setCurrentText(u"60%"_s);
    Click(u"AddRepairs"_s);
    const QList<test_support::SeenBox> seen = ClickThrough(u"StartCalculation"_s);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, u"Floating point division by zero."_s);
    QCOMPARE(chart->Chart()->Walk(), before);
    QCOMPARE(chart->Chart()->Texts(), texts);
  }

  // Closing the main window ends the program's event loop even with the chart open. (Last:
  // it runs the application's own loop.)
  void closingTheMainWindowEndsTheProgram() {
    QVERIFY(OpenChart() != nullptr);
    QTimer::singleShot(0, &Window(), [this] { Window().close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
  }
};

TOLVENAR_UI_TEST_MAIN(ChartWindowTest)
#include "chart_window_test.moc"
