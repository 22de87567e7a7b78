#include <QScrollBar>
#include <QTableView>
#include <cstdlib>

#include "box_closer.h"
#include "ui/table/result_grid.h"
#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

namespace {

struct Range {
  QString from;
  QString to;
};

// Where the missing row stands in the grid's view: in the middle, or as near it as the table
// lets it, with the view scrolled to the top or to the bottom.
enum class Place { Middle, Top, Bottom };

}  // namespace

Q_DECLARE_METATYPE(QList<Range>)
Q_DECLARE_METATYPE(Place)

// After "Указаны параметры не для всех ремонтов!" is closed, the grid's current cell stands
// in the row of the first missing repair number, and the grid centres that row, so that the
// rows after the gap show how many are missing.
class MissingRepairTest : public test_support::WindowTest {
  Q_OBJECT

  QTableView* grid_ = nullptr;

 private Q_SLOTS:
  void init() {
    WindowTest::init();
    grid_ = Grid();
  }

  void currentCellGoesToTheMissingRepair_data() {
    QTest::addColumn<QString>("max");
    QTest::addColumn<QList<Range>>("ranges");
    QTest::addColumn<int>("row");  // in the grid, below the header: repair n is row n
    QTest::addColumn<Place>("place");
    QTest::newRow("gap in the middle")
        << u"80"_s << QList<Range>{{u"1"_s, u"30"_s}, {u"36"_s, u"79"_s}} << 31 << Place::Middle;
    QTest::newRow("missing last repair")
        << u"80"_s << QList<Range>{{u"1"_s, u"78"_s}} << 79 << Place::Bottom;
    QTest::newRow("first repair") << u"80"_s << QList<Range>{{u"2"_s, u"79"_s}} << 1 << Place::Top;
    // A row that is already in view still moves to the middle.
    QTest::newRow("large table, near the start")
        << u"100000"_s << QList<Range>{{u"1"_s, u"9"_s}, {u"11"_s, u"99999"_s}} << 10
        << Place::Middle;
    QTest::newRow("large table, too near the start to centre")
        << u"100000"_s << QList<Range>{{u"1"_s, u"2"_s}, {u"4"_s, u"99999"_s}} << 3 << Place::Top;
    QTest::newRow("far down a large table")
        << u"100000"_s << QList<Range>{{u"1"_s, u"77776"_s}, {u"77778"_s, u"99999"_s}} << 77777
        << Place::Middle;
    QTest::newRow("large table, near the end")
        << u"100000"_s << QList<Range>{{u"1"_s, u"99989"_s}, {u"99991"_s, u"99999"_s}} << 99990
        << Place::Middle;
    QTest::newRow("large table, too near the end to centre")
        << u"100000"_s << QList<Range>{{u"1"_s, u"99996"_s}, {u"99998"_s, u"99999"_s}} << 99997
        << Place::Bottom;
  }
  void currentCellGoesToTheMissingRepair() {
    QFETCH(QString, max);
    QFETCH(QList<Range>, ranges);
    QFETCH(int, row);
    QFETCH(Place, place);
    for (const QString& name : {u"StartCurrentDurabilityEnter"_s, u"StartMaxDurabilityEnter"_s,
                                u"NewMaxDurabilityEnter"_s}) {
      Type(name, max);
    }
    for (const Range& range : ranges) {
      Type(u"RepairsFromEnter"_s, range.from);
      Type(u"RepairsToEnter"_s, range.to);
      QVERIFY(ClickThrough(u"AddRepairs"_s).isEmpty());
    }
    const QModelIndex before = grid_->model()->index(3, 2);
    grid_->setCurrentIndex(before);

    // Where the current cell stood while the box was open.
    QModelIndex whileOpen;
    QStringList texts;
    test_support::BoxCloser closer([&](const test_support::SeenBox& box) {
      texts << box.text;
      whileOpen = grid_->currentIndex();
    });
    Click(u"StartCalculation"_s);

    QCOMPARE(texts, QStringList{u"Указаны параметры не для всех ремонтов!"_s});
    QCOMPARE(whileOpen, before);
    const QModelIndex missing = grid_->model()->index(row, 0);
    QCOMPARE(grid_->currentIndex(), missing);
    QCOMPARE(grid_->selectionModel()->selectedIndexes(), QModelIndexList{missing});
    QVERIFY(missing.data().toString().isEmpty());
    QCOMPARE(grid_->model()->index(row - 1, 0).data().toString(), QString::number(row - 1));
    const QRect view = grid_->viewport()->rect();
    const QRect shown = grid_->visualRect(missing);
    QVERIFY(view.contains(shown));
    const QScrollBar* bar = grid_->verticalScrollBar();
    switch (place) {
      case Place::Middle: {
        // The grid scrolls by whole rows, so the middle is met within a row.
        const int off = shown.center().y() - view.center().y();
        QVERIFY2(std::abs(off) <= ui::ResultGridView::kRowHeight,
                 qPrintable(u"the row stands %1 px from the middle"_s.arg(off)));
        break;
      }
      case Place::Top:
        QCOMPARE(bar->value(), bar->minimum());
        QVERIFY(shown.center().y() < view.center().y());
        break;
      case Place::Bottom:
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(shown.center().y() > view.center().y());
        break;
    }
  }

  // A calculation that runs leaves the current cell to the grid.
  void calculationThatRunsMovesNothing() {
    Click(u"AddRepairs"_s);
    grid_->setCurrentIndex(grid_->model()->index(0, 3));
    QVERIFY(ClickThrough(u"StartCalculation"_s).isEmpty());
    QCOMPARE(grid_->currentIndex(), grid_->model()->index(0, 3));
  }
};

TOLVENAR_UI_TEST_MAIN(MissingRepairTest)
#include "missing_repair_test.moc"
