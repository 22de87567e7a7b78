#include <QTableView>

#include "box_closer.h"
#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

namespace {

struct Range {
  QString from;
  QString to;
};

}  // namespace

Q_DECLARE_METATYPE(QList<Range>)

// After "Указаны параметры не для всех ремонтов!" is closed, the grid's current cell stands
// in the row of the first missing repair number, in view.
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
    QTest::newRow("gap in the middle")
        << u"80"_s << QList<Range>{{u"1"_s, u"30"_s}, {u"36"_s, u"79"_s}} << 31;
    QTest::newRow("missing last repair") << u"80"_s << QList<Range>{{u"1"_s, u"78"_s}} << 79;
    QTest::newRow("first repair") << u"80"_s << QList<Range>{{u"2"_s, u"79"_s}} << 1;
    QTest::newRow("far down a large table")
        << u"100000"_s << QList<Range>{{u"1"_s, u"77776"_s}, {u"77778"_s, u"99999"_s}} << 77777;
  }
  void currentCellGoesToTheMissingRepair() {
    QFETCH(QString, max);
    QFETCH(QList<Range>, ranges);
    QFETCH(int, row);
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
    QVERIFY(grid_->viewport()->rect().contains(grid_->visualRect(missing)));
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
