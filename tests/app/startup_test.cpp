#include <QImage>

#include "app_icon.h"
#include "show_command.h"
#include <QtTest>

class StartupTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void showCommandGivesTheFirstState_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<Qt::WindowStates>("state");
    QTest::newRow("SW_SHOWMAXIMIZED") << 3 << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("SW_SHOWMINNOACTIVE") << 7 << Qt::WindowStates(Qt::WindowMinimized);
    QTest::newRow("SW_SHOWNORMAL") << 1 << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("SW_SHOWMINIMIZED") << 2 << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("SW_SHOWDEFAULT") << 10 << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("none") << -1 << Qt::WindowStates(Qt::WindowNoState);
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
    QCOMPARE(qAlpha(image.pixel(0, 31)), 0);
    QCOMPARE(qAlpha(image.pixel(16, 16)), 255);
    QCOMPARE(image.pixel(20, 20), QImage(app::kIconResource).pixel(20, 20));
  }
};

QTEST_APPLESS_MAIN(StartupTest)
#include "startup_test.moc"
