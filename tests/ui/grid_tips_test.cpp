#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <memory>

#include "calc/result_table.h"
#include "ui/kit/look.h"
#include "ui/table/result_grid.h"
#include "ui/table/result_table_model.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kColumn = 2;
constexpr int kBodyRow = 3;  // of the table, below the header row; not the current cell
// Wide enough for every text tried, and still inside the grid.
constexpr int kWide = 200;

}  // namespace

// A cell the grid cuts shows its whole text in a tooltip, exactly when the grid cannot
// draw all of it, the header row as the body.
class GridTipsTest : public QObject {
  Q_OBJECT

  calc::ResultTable table_;
  std::unique_ptr<ui::ResultTableModel> model_;
  std::unique_ptr<ui::ResultGridView> grid_;

  // Whether the grid, with the column widened, draws the text past the column's own width.
  bool DrawnPastTheCell(int tableRow) {
    QWidget* area = tableRow == 0 ? grid_->horizontalHeader()->viewport() : grid_->viewport();
    const int width = grid_->columnWidth(kColumn);
    const int left = grid_->columnViewportPosition(kColumn);
    const int top = tableRow == 0 ? 0 : grid_->rowViewportPosition(tableRow - 1);
    grid_->horizontalHeader()->resizeSection(kColumn, kWide);
    const QImage wide = area->grab().toImage();
    grid_->horizontalHeader()->resizeSection(kColumn, width);
    const QRgb blank = wide.pixel(left + kWide - 10, top + 10);
    // The cell's own width less its grid line, as the grid clips the text.
    for (int x = left + width - 1; x < left + kWide - 10; ++x) {
      for (int y = top; y < top + ui::ResultGridView::kRowHeight - 1; ++y) {
        if (wide.pixel(x, y) != blank) return true;
      }
    }
    return false;
  }

  // Sends the event the pointer's rest makes over the cell; true when a tip with the text
  // shows.
  bool TipShown(int tableRow, const QString& text) {
    QWidget* area = tableRow == 0 ? grid_->horizontalHeader()->viewport() : grid_->viewport();
    const QPoint at(grid_->columnViewportPosition(kColumn) + 20,
                    tableRow == 0 ? 10 : grid_->rowViewportPosition(tableRow - 1) + 10);
    QHelpEvent help(QEvent::ToolTip, at, area->mapToGlobal(at));
    QApplication::sendEvent(area, &help);
    if (!help.isAccepted()) return false;
    if (!QToolTip::isVisible() || QToolTip::text() != text) {
      qWarning("accepted without showing the text");
      return false;
    }
    return true;
  }

 private Q_SLOTS:
  void initTestCase() {
    table_.Presize(10);
    table_.SetRowCount(10);
    model_ = std::make_unique<ui::ResultTableModel>(table_);
    grid_ = std::make_unique<ui::ResultGridView>();
    grid_->setFont(ui::WindowFont());
    grid_->setModel(model_.get());
    grid_->resize(345, 313);
    grid_->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid_.get()));
  }
  void cleanupTestCase() {
    grid_.reset();
    model_.reset();
  }

  void tipExactlyWhenTheCellIsCut_data() {
    QTest::addColumn<int>("row");
    QTest::newRow("body") << kBodyRow;
    QTest::newRow("header") << 0;
  }
  // Longer and longer texts, from none to far too wide, in steps of a pixel or two near the
  // edge.
  void tipExactlyWhenTheCellIsCut() {
    QFETCH(int, row);
    const QString digits = u"-214703909984"_s;
    const QStringList endings = {u""_s, u"."_s, u"%"_s, u"1"_s, u"W"_s, u"Ж"_s, u".."_s, u"-."_s};
    bool fitted = false;
    bool cut = false;
    for (qsizetype length = 0; length <= digits.size(); ++length) {
      for (const QString& ending : endings) {
        const QString text = digits.left(length) + ending;
        {
          calc::ResultTable::Batch batch(table_);
          table_.SetCell(kColumn, row, text.toStdString());
        }
        const bool past = DrawnPastTheCell(row);
        QVERIFY2(TipShown(row, text) == past, qPrintable(u"text %1"_s.arg(text)));
        (past ? cut : fitted) = true;
      }
    }
    QVERIFY(fitted && cut);
  }

  // The number the grid cuts at repair 3418 of the supported maximum reads in full.
  void theLongestNumbersReadInFull() {
    {
      calc::ResultTable::Batch batch(table_);
      table_.SetSigned(kColumn, kBodyRow, -2147039099);
    }
    QVERIFY(TipShown(kBodyRow, u"-2147039099"_s));
    QCOMPARE(QToolTip::text(), u"-2147039099"_s);
    {
      calc::ResultTable::Batch batch(table_);
      table_.SetSigned(kColumn, kBodyRow, -214703909);
    }
    QVERIFY(!TipShown(kBodyRow, u"-214703909"_s));
  }
};

TOLVENAR_UI_TEST_MAIN(GridTipsTest)
#include "grid_tips_test.moc"
