#include <QCheckBox>
#include <QWindow>
#include <utility>

#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

// The window's two check boxes toggle on a click anywhere on the control, as on Windows, up
// to its very edge pixels, and not on a click beside it. The clicks go through the window, as
// the mouse's do, so that a neighbour lying over an edge would take them.
class CheckBoxClicksTest : public test_support::WindowTest {
  Q_OBJECT

  // The window's point under the box's point.
  QPoint InWindow(const QCheckBox* box, const QPoint& at) const { return box->mapTo(&Window(), at); }
  QWindow* MouseTarget() const { return Window().windowHandle(); }
  // The stored layout lays NewMaxDurabilityEnter over the right end of the last row of
  // "Учесть продажу"; the edit, a later control, lies above the box and takes the clicks there.
  QRect EditOver(const QCheckBox* box) const {
    return Find(u"NewMaxDurabilityEnter"_s)->geometry().translated(-box->pos());
  }
  static void Boxes() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Искать минимум") << u"UseMinimumSearch"_s;
    QTest::newRow("Учесть продажу") << u"UseSellingLabel"_s;
  }

 private Q_SLOTS:
  // Every pixel of the outline: the first and last columns and rows, the corners with them.
  void clickOnEveryEdgePixelToggles_data() { Boxes(); }
  void clickOnEveryEdgePixelToggles() {
    QFETCH(QString, name);
    auto* box = Find<QCheckBox>(name);
    const int right = box->width() - 1;
    const int bottom = box->height() - 1;
    QList<QPoint> edge;
    for (int x = 0; x <= right; ++x) edge << QPoint(x, 0) << QPoint(x, bottom);
    for (int y = 1; y < bottom; ++y) edge << QPoint(0, y) << QPoint(right, y);
    const QRect edit = EditOver(box);

    QStringList missed;
    for (const QPoint& at : edge) {
      if (edit.contains(at)) continue;
      const bool before = box->isChecked();
      QTest::mouseClick(MouseTarget(), Qt::LeftButton, {}, InWindow(box, at));
      if (box->isChecked() == before) missed << u"(%1, %2)"_s.arg(at.x()).arg(at.y());
    }
    QVERIFY2(missed.isEmpty(), qPrintable(u"no toggle at "_s + missed.join(u' ')));
  }

  // One pixel beside each side and each corner: a click there, and a press on the edge
  // released there, leave both boxes as they were.
  void clickJustOutsideLeavesTheBox_data() { Boxes(); }
  void clickJustOutsideLeavesTheBox() {
    QFETCH(QString, name);
    auto* box = Find<QCheckBox>(name);
    auto* other = Find<QCheckBox>(name == u"UseMinimumSearch"_s ? u"UseSellingLabel"_s
                                                               : u"UseMinimumSearch"_s);
    const int w = box->width();
    const int h = box->height();
    // Each point outside with the edge pixel next to it.
    const std::pair<QPoint, QPoint> beside[] = {
        {{-1, h / 2}, {0, h / 2}},   {{w, h / 2}, {w - 1, h / 2}},   {{w / 2, -1}, {w / 2, 0}},
        {{w / 2, h}, {w / 2, h - 1}}, {{-1, -1}, {0, 0}},             {{w, -1}, {w - 1, 0}},
        {{-1, h}, {0, h - 1}},       {{w, h}, {w - 1, h - 1}},
    };
    const QRect edit = EditOver(box);
    const bool checked = box->isChecked();
    const bool otherChecked = other->isChecked();
    for (const auto& [outside, edge] : beside) {
      const QString where = u"(%1, %2)"_s.arg(outside.x()).arg(outside.y());
      QTest::mouseClick(MouseTarget(), Qt::LeftButton, {}, InWindow(box, outside));
      QVERIFY2(box->isChecked() == checked, qPrintable(u"clicked at "_s + where));
      QCOMPARE(other->isChecked(), otherChecked);
      if (edit.contains(edge)) continue;

      QTest::mousePress(MouseTarget(), Qt::LeftButton, {}, InWindow(box, edge));
      QTest::mouseMove(MouseTarget(), InWindow(box, outside));
      QTest::mouseRelease(MouseTarget(), Qt::LeftButton, {}, InWindow(box, outside));
      QVERIFY2(box->isChecked() == checked, qPrintable(u"released at "_s + where));
    }
  }
};

TOLVENAR_UI_TEST_MAIN(CheckBoxClicksTest)
#include "check_box_clicks_test.moc"
