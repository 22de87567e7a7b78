/*
 * Checks two things settled at startup: the window state chosen for a launcher's show command, and
 * the transparency of the icon read from resources. The first runs from a table of commands and
 * expected states; the second probes single pixels. Neither needs an application object, since
 * QImage works without one.
 */
#include <QImage>

#include "app_icon.h"
#include "show_command.h"
#include <QtTest>

class StartupTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Every show command a launcher can pass, SW_HIDE (0) to SW_FORCEMINIMIZE (11).
  void showCommandGivesTheFirstState_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<Qt::WindowStates>("state");
    const Qt::WindowStates normal(Qt::WindowNoState), minimised(Qt::WindowMinimized),
        maximised(Qt::WindowMaximized);
    // -1 is how the absence of a command is passed. Only 2, 6, 7 and 11 minimise and only 3
    // maximises; the others, hiding and out-of-range 12 included, give a normal window.
    QTest::newRow("none") << -1 << normal;
    QTest::newRow("SW_HIDE") << 0 << normal;
    QTest::newRow("SW_SHOWNORMAL") << 1 << normal;
    QTest::newRow("SW_SHOWMINIMIZED") << 2 << minimised;
    QTest::newRow("SW_SHOWMAXIMIZED") << 3 << maximised;
    QTest::newRow("SW_SHOWNOACTIVATE") << 4 << normal;
    QTest::newRow("SW_SHOW") << 5 << normal;
    QTest::newRow("SW_MINIMIZE") << 6 << minimised;
    QTest::newRow("SW_SHOWMINNOACTIVE") << 7 << minimised;
    QTest::newRow("SW_SHOWNA") << 8 << normal;
    QTest::newRow("SW_RESTORE") << 9 << normal;
    QTest::newRow("SW_SHOWDEFAULT") << 10 << normal;
    QTest::newRow("SW_FORCEMINIMIZE") << 11 << minimised;
    QTest::newRow("beyond SW_MAX") << 12 << normal;
  }

  void showCommandGivesTheFirstState() {
    QFETCH(int, command);
    QFETCH(Qt::WindowStates, state);
    QCOMPARE(app::WindowStateForShowCommand(command), state);
  }

  // The program's icon is the .ico's image, its mask turned into transparency.
  void iconKeepsItsMask() {
    const QImage image = app::ReadMaskedIcon(app::kIconResource);
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY(image.hasAlphaChannel());
    // The bottom left corner lies outside the drawing and the centre inside it, so an inverted
    // mask fails both checks.
    QCOMPARE(qAlpha(image.pixel(0, 31)), 0);
    QCOMPARE(qAlpha(image.pixel(16, 16)), 255);
    // Applying the mask must not alter the colour of an opaque pixel, so it is compared with Qt's
    // own reading of the same resource.
    QCOMPARE(image.pixel(20, 20), QImage(app::kIconResource).pixel(20, 20));
  }
};

QTEST_APPLESS_MAIN(StartupTest)
#include "startup_test.moc"
