/*
 * Runs batches of edits on a calc::ResultTable observed by a ui::ResultTableModel and compares the
 * signals that come out with the expected spans. Table row 0 is the header, so table row n is
 * model row n - 1. The model and the spies must be in place before the batch starts, and the
 * signals are read after its scope has ended.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "calc/result_table.h"
#include "ui/table/result_table_model.h"
#include "window_test_main.h"

using Rows = QList<int>;

// The model over a bare table: which rows each batch of edits announces to the views.
class ResultTableModelTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void announcesTheRowsThatChanged_data() {
    QTest::addColumn<int>("countBefore");  // the table's row count, the header row included
    QTest::addColumn<Rows>("written");     // table rows written in one batch
    QTest::addColumn<int>("countAfter");   // set in the same batch
    QTest::addColumn<Rows>("announced");   // model rows: first and last of each dataChanged
    QTest::addColumn<bool>("header");      // headerDataChanged came

    QTest::newRow("one row") << 81 << Rows{5} << 81 << Rows{4, 4} << false;
    // The span runs from the lowest to the highest written row, so 5 and 9 give 4 to 8, unwritten
    // rows between them included.
    QTest::newRow("rows apart, one span") << 81 << Rows{5, 9} << 81 << Rows{4, 8} << false;
    QTest::newRow("first and last body rows") << 81 << Rows{1, 80} << 81 << Rows{0, 79} << false;
    QTest::newRow("header row alone") << 81 << Rows{0} << 81 << Rows{} << true;
    QTest::newRow("header and body") << 81 << Rows{0, 3} << 81 << Rows{0, 2} << true;
    QTest::newRow("hidden rows alone") << 13 << Rows{13, 50} << 13 << Rows{} << false;
    // A count of 13 leaves table rows 1 to 12 below the header, so the span from 9 is cut at model
    // row 11.
    QTest::newRow("cut at the last shown row") << 13 << Rows{10, 50} << 13 << Rows{9, 11} << false;
    QTest::newRow("rows shown in the batch") << 2 << Rows{80} << 81 << Rows{79, 79} << false;
    QTest::newRow("rows hidden in the batch") << 81 << Rows{5, 60} << 13 << Rows{4, 11} << false;
    QTest::newRow("row count alone") << 81 << Rows{} << 13 << Rows{} << false;
  }

  void announcesTheRowsThatChanged() {
    QFETCH(int, countBefore);
    QFETCH(Rows, written);
    QFETCH(int, countAfter);
    QFETCH(Rows, announced);
    QFETCH(bool, header);

    calc::ResultTable table;
    table.SetRowCount(countBefore);
    ui::ResultTableModel model(table);
    table.SetObserver(&model);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy headerChanged(&model, &QAbstractItemModel::headerDataChanged);

    {
      calc::ResultTable::Batch batch(table);
      for (const int row : written) table.SetUnsigned(0, row, static_cast<std::uint32_t>(row));
      // Comes after the writes on purpose: going from 2 rows to 81, row 80 is still hidden when
      // written, yet 79 is expected, so the count at the batch's end decides.
      table.SetRowCount(countAfter);
    }

    QCOMPARE(model.rowCount(), countAfter - 1);
    // Each signal adds two numbers, so a span announced in two pieces would give four and fail.
    Rows rows;
    for (const QList<QVariant>& signal : changed) {
      const auto topLeft = signal.at(0).value<QModelIndex>();
      const auto bottomRight = signal.at(1).value<QModelIndex>();
      rows << topLeft.row() << bottomRight.row();
      QCOMPARE(topLeft.column(), 0);
      QCOMPARE(bottomRight.column(), calc::ResultTable::kColumns - 1);
      QCOMPARE(signal.at(2).value<QList<int>>(), QList<int>{Qt::DisplayRole});
    }
    QCOMPARE(rows, announced);
    QCOMPARE(headerChanged.isEmpty(), !header);
  }
};

TOLVENAR_UI_TEST_MAIN(ResultTableModelTest)
#include "result_table_model_test.moc"
