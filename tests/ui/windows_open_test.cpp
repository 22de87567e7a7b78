#include <QScreen>

#include "ui/chart/cost_chart_window.h"
#include "ui/smiths/smith_window.h"
#include "ui/window/main_menu.h"
#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

namespace {

QString Describe(const QRect& r) {
  return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

// Where the program's windows open, run on screens of several sizes, scales and resolutions
// (tests/ui/CMakeLists.txt): the main window at its stored place or wholly on the screen, the
// chart and the smiths' window beside it and apart from each other.
class WindowsOpenTest : public test_support::WindowTest {
  Q_OBJECT

 public:
  WindowsOpenTest() : WindowTest(true) {}

 private:
  // Opens a window of its own by its shortcut and gives its frame.
  QWidget* Open(const QKeySequence& key) const {
    Frame().windowHandle()->requestActivate();
    if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == &Frame(); })) return nullptr;
    QTest::keyClick(Find(u"SmithFeeEnter"_s), key[0].key(), key[0].keyboardModifiers());
    QWidget* window = nullptr;
    if (key == ui::MainMenu::kChartKey) {
      window = Window().findChild<ui::CostChartWindow*>();
    } else {
      window = Window().findChild<ui::SmithWindow*>();
    }
    return window != nullptr && QTest::qWaitForWindowExposed(window) ? window : nullptr;
  }

 private Q_SLOTS:
  // At scale 1 the stored position whatever the screen; at another scale too where the
  // window fits there, else moved wholly onto it.
  void mainWindowOpensWhereStoredOrOnTheScreen() {
    const QScreen* screen = Frame().screen();
    const QRect room = screen->availableGeometry();
    const QRect frame = Frame().frameGeometry();
    const QRect stored(QPoint(373, 115), frame.size());
    if (screen->devicePixelRatio() == 1.0 || room.contains(stored)) {
      QCOMPARE(frame.topLeft(), stored.topLeft());
    } else {
      QVERIFY2(room.contains(frame), qPrintable(Describe(frame)));
    }
  }

  // Whichever opens first, the chart and the smiths' window open on the screen, clear of
  // the main window and of each other.
  void chartAndSmithsOpenApart_data() {
    QTest::addColumn<bool>("chartFirst");
    QTest::newRow("the chart first") << true;
    QTest::newRow("the smiths' window first") << false;
  }

  void chartAndSmithsOpenApart() {
    QFETCH(bool, chartFirst);
    const QKeySequence first = chartFirst ? ui::MainMenu::kChartKey : ui::MainMenu::kSmithsKey;
    const QKeySequence second = chartFirst ? ui::MainMenu::kSmithsKey : ui::MainMenu::kChartKey;
    const QWidget* one = Open(first);
    const QWidget* other = Open(second);
    QVERIFY(one != nullptr && other != nullptr);
    const QRect room = Frame().screen()->availableGeometry();
    const QRect main = Frame().frameGeometry();
    for (const QWidget* window : {one, other}) {
      const QRect frame = window->frameGeometry();
      QVERIFY2(room.contains(frame), qPrintable(Describe(frame)));
      QVERIFY2(!frame.intersects(main), qPrintable(Describe(frame) + u" over "_s + Describe(main)));
      QVERIFY(window->width() >= window->minimumSizeHint().width());
    }
    QVERIFY2(!one->frameGeometry().intersects(other->frameGeometry()),
             qPrintable(Describe(one->frameGeometry()) + u" and "_s +
                        Describe(other->frameGeometry())));
  }
};

TOLVENAR_UI_TEST_MAIN(WindowsOpenTest)
#include "windows_open_test.moc"
