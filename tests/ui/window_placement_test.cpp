#include "ui/kit/window_placement.h"

#include <QtTest>

// Where a window of its own opens beside the main window, for screens and main windows of
// every shape: all rectangles are frames.
class WindowPlacementTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void placesBesideTheMainWindow_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QRect>("placed");
    const QRect screen(0, 0, 1280, 1024);
    const QSize chart(722, 505);
    QTest::newRow("room on the right") << QRect(0, 0, 500, 400) << screen << chart
                                       << QRect(500, 0, 722, 505);
    QTest::newRow("room on the left only") << QRect(730, 50, 500, 950) << screen << chart
                                           << QRect(8, 50, 722, 505);
    QTest::newRow("the right before the left") << QRect(750, 100, 300, 400)
                                               << QRect(0, 0, 1800, 1024) << chart
                                               << QRect(1050, 100, 722, 505);
    // The main window where it opens at scale 1: neither side is wide enough, and below it
    // holds more of the chart than the left side.
    QTest::newRow("below, shorter") << QRect(373, 115, 567, 434) << screen << chart
                                    << QRect(373, 549, 722, 475);
    QTest::newRow("narrower on the one side with room") << QRect(0, 0, 900, 1024) << screen
                                                         << chart << QRect(900, 0, 380, 505);
    QTest::newRow("moved up onto the screen") << QRect(0, 700, 500, 300) << screen << chart
                                              << QRect(500, 519, 722, 505);
    QTest::newRow("a second screen under a task bar")
        << QRect(1300, 40, 600, 400) << QRect(1280, 30, 1920, 1050) << chart
        << QRect(1900, 40, 722, 505);
    QTest::newRow("larger than the screen") << QRect(0, 0, 300, 300) << QRect(0, 0, 800, 600)
                                            << QSize(1442, 985) << QRect(300, 0, 500, 600);
    // The same screen at scale 2: the main window runs off it, the left side holds the chart
    // narrowed.
    QTest::newRow("scale 2") << QRect(373, 115, 567, 434) << QRect(0, 0, 640, 512) << chart
                             << QRect(0, 7, 373, 505);
    // No side holds even the least size: it goes on the roomiest, over the main window as
    // little as the screen allows.
    QTest::newRow("no room anywhere") << QRect(50, 50, 540, 420) << QRect(0, 0, 640, 512)
                                      << chart << QRect(50, 0, 362, 285);
  }
  void placesBesideTheMainWindow() {
    QFETCH(QRect, main);
    QFETCH(QRect, available);
    QFETCH(QSize, wanted);
    QFETCH(QRect, placed);
    const QSize least(362, 285);
    const QRect got = ui::PlaceBeside(main, available, wanted, least);
    QCOMPARE(got, placed);
    QVERIFY(available.contains(got));
    QVERIFY(got.width() >= least.width() && got.height() >= least.height());
  }

  // A window of its own already open is kept clear of as the main window is; one still to
  // open gets room where there is a choice; only where no side has room clear of the others
  // does a window cover one of them, never the main window.
  void keepsClearOfTheOthers_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QList<QRect>>("others");
    QTest::addColumn<QSize>("keepFree");
    QTest::addColumn<QRect>("placed");
    const QRect main(373, 115, 563, 430);
    const QRect chart(936, 115, 724, 484);
    // The smiths' window after the chart on 1920 x 1080: below the chart there is less room
    // than below the main window.
    QTest::newRow("beside the main window, not the chart")
        << QRect(0, 0, 1920, 1080) << QList<QRect>{chart} << QSize() << QRect(373, 545, 444, 535);
    // At 144 dpi the screen is 1280 x 720: the left side is wider, but the right one holds the
    // smiths' window and leaves the left for the chart, which the right would not hold.
    QTest::newRow("room left for the chart")
        << QRect(0, 0, 1280, 720) << QList<QRect>{} << QSize(364, 284) << QRect(936, 96, 344, 624);
    QTest::newRow("the wider side without that")
        << QRect(0, 0, 1280, 720) << QList<QRect>{} << QSize() << QRect(0, 96, 373, 624);
    // Windows on both sides and no room above or below: over one of them, the wider side,
    // not over the main window.
    QTest::newRow("over another where nothing else holds it")
        << QRect(0, 0, 1280, 720) << QList<QRect>{QRect(936, 0, 344, 720), QRect(0, 0, 373, 720)}
        << QSize() << QRect(0, 96, 373, 624);
  }

  void keepsClearOfTheOthers() {
    QFETCH(QRect, available);
    QFETCH(QList<QRect>, others);
    QFETCH(QSize, keepFree);
    QFETCH(QRect, placed);
    const QRect main(373, 115, 563, 430);
    const QSize least(304, 284);
    const QRect got = ui::PlaceBeside(main, available, QSize(444, 624), least, others, keepFree);
    QCOMPARE(got, placed);
    QVERIFY(!got.intersects(main));
  }
};

QTEST_GUILESS_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
