#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>

#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

// No test here expects a box: one that opens fails the test.
class ResultGridTest : public test_support::WindowTest {
  Q_OBJECT

 private:
  QAbstractItemModel* Model() const { return grid_->model(); }

  QTableView* grid_ = nullptr;

 private Q_SLOTS:
  void init() {
    WindowTest::init();
    grid_ = Grid();
  }

  void presentsTheStoredLayout() {
    for (int col = 0; col < 5; ++col) QCOMPARE(grid_->columnWidth(col), 64);
    QCOMPARE(grid_->rowHeight(0), 21);
    QCOMPARE(grid_->horizontalHeader()->height(), 21);
    QVERIFY(grid_->horizontalHeader()->isVisible());
    QVERIFY(!grid_->verticalHeader()->isVisible());
    QCOMPARE(grid_->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(grid_->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QVERIFY(!grid_->horizontalHeader()->sectionsClickable());
    QVERIFY(grid_->showGrid());
    QCOMPARE(grid_->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(grid_->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(grid_->selectionBehavior(), QAbstractItemView::SelectItems);
    QCOMPARE(grid_->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!grid_->tabKeyNavigation());
    QCOMPARE(grid_->currentIndex(), Model()->index(0, 0));
    QVERIFY(!(Model()->flags(Model()->index(0, 0)) & Qt::ItemIsEditable));
  }

  // Qt's own check of the model contract while rows are added, trimmed and cleared; each
  // handler tells the view once, and never by hiding rows.
  void modelKeepsItsContract() {
    QAbstractItemModelTester tester(Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(Model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(Model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(Model(), &QAbstractItemModel::dataChanged);

    const auto span = [&changed](qsizetype at) {
      const auto topLeft = changed.at(at).at(0).value<QModelIndex>();
      const auto bottomRight = changed.at(at).at(1).value<QModelIndex>();
      return QList<int>{topLeft.row(), topLeft.column(), bottomRight.row(), bottomRight.column()};
    };

    Click(u"AddRepairs"_s);
    QCOMPARE(Model()->rowCount(), 80);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(span(0), (QList<int>{0, 0, 79, 4}));  // every row the add wrote
    QCOMPARE(Model()->index(79, 0).data().toString(), u"79"_s);
    QCOMPARE(Model()->index(79, 3).data().toString(), u"60%"_s);

    // Put the current cell low; the trim hides its row and moves it to the last row left.
    grid_->setCurrentIndex(Model()->index(50, 2));
    Click(u"StartCalculation"_s);
    QCOMPARE(Model()->rowCount(), 1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(span(1), (QList<int>{0, 0, 0, 4}));  // the one row of the result left shown
    QCOMPARE(grid_->currentIndex(), Model()->index(0, 2));
    QCOMPARE(Model()->index(0, 1).data().toString(), u"80"_s);
    QCOMPARE(Model()->index(0, 2).data().toString(), u"129"_s);

    Click(u"ClearResult"_s);
    Click(u"AddRepairs"_s);
    QCOMPARE(Model()->rowCount(), 80);
    QCOMPARE(grid_->verticalHeader()->hiddenSectionCount(), 0);
  }

  void arrowKeysMoveTheCurrentCell() {
    Click(u"AddRepairs"_s);
    grid_->setFocus();
    QTest::keyClick(grid_, Qt::Key_Down);
    QTest::keyClick(grid_, Qt::Key_Right);
    QCOMPARE(grid_->currentIndex(), Model()->index(1, 1));
    QCOMPARE(grid_->selectionModel()->selectedIndexes(), QModelIndexList{Model()->index(1, 1)});
    const QRect cell = grid_->visualRect(Model()->index(3, 4));
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(grid_->currentIndex(), Model()->index(3, 4));
    QTRY_VERIFY(grid_->verticalScrollBar()->isVisible());
  }

  void fullSizeTableScrollsToItsLastRow() {
    Type(u"StartMaxDurabilityEnter"_s, u"1048559"_s);
    Type(u"NewMaxDurabilityEnter"_s, u"1048559"_s);
    Type(u"RepairsToEnter"_s, u"1048559"_s);
    Click(u"UseMinimumSearch"_s);
    Click(u"AddRepairs"_s);
    Click(u"StartCalculation"_s);
    QCOMPARE(Model()->rowCount(), 1'048'559);
    grid_->scrollToBottom();
    const QModelIndex last = Model()->index(1'048'558, 0);
    QVERIFY(grid_->viewport()->rect().intersects(grid_->visualRect(last)));
    QCOMPARE(last.data().toString(), u"1048558"_s);
  }

  // A click on the blank area below the rows keeps the current cell marked as the one cell.
  void blankClickKeepsTheCurrentCell() {
    grid_->setCurrentIndex(Model()->index(0, 2));
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, QPoint(10, 200));
    QCOMPARE(grid_->currentIndex(), Model()->index(0, 2));
    QCOMPARE(grid_->selectionModel()->selectedIndexes(), QModelIndexList{Model()->index(0, 2)});
  }

  // Qt's keyboard aids stay: digits jump to the repair with that number, Ctrl+C copies the
  // current cell.
  void typeAheadAndCopy() {
    Click(u"AddRepairs"_s);
    grid_->setFocus();
    QTest::keyClicks(grid_, u"45"_s);
    QCOMPARE(grid_->currentIndex(), Model()->index(45, 0));
    QTest::keyClick(grid_, Qt::Key_Right);
    QTest::keyClick(grid_, Qt::Key_Right);
    QTest::keyClick(grid_, Qt::Key_Right);
    QTest::keyClick(grid_, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"60%"_s);
  }

  // Scrolled to the end by any means, the top visible row is whole and so is the last row.
  void scrollsByWholeRows_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("scroll bar") << u"bar"_s;
    QTest::newRow("end key") << u"key"_s;
    QTest::newRow("last row shown") << u"scrollTo"_s;
  }

  void scrollsByWholeRows() {
    QFETCH(QString, how);
    Click(u"AddRepairs"_s);
    QScrollBar* bar = grid_->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);  // once the view has laid out the new rows
    if (how == u"bar") {
      bar->setValue(bar->maximum());
    } else if (how == u"key") {
      grid_->setFocus();
      QTest::keyClick(grid_, Qt::Key_End, Qt::ControlModifier);
    } else {
      grid_->scrollTo(Model()->index(Model()->rowCount() - 1, 0));
    }
    QCOMPARE(bar->value(), bar->maximum());
    const int top = grid_->rowAt(0);
    QCOMPARE(grid_->rowViewportPosition(top), 0);
    const QRect last = grid_->visualRect(Model()->index(Model()->rowCount() - 1, 0));
    QVERIFY(grid_->viewport()->rect().contains(last));
    // A step back up moves by one whole row.
    bar->setValue(bar->maximum() - 1);
    QCOMPARE(grid_->rowAt(0), top - 1);
    QCOMPARE(grid_->rowViewportPosition(top - 1), 0);
  }

  // The focused grid marks its current cell with a focus rectangle; unfocused it does not.
  void focusedGridMarksTheCurrentCell() {
    QWidget* other = Find(u"SmithFeeEnter"_s);
    other->setFocus();
    const QRect cell = grid_->visualRect(grid_->currentIndex());
    const auto picture = [&] { return grid_->viewport()->grab(cell).toImage(); };
    const QImage unfocused = picture();
    grid_->setFocus();
    QVERIFY(grid_->hasFocus());
    const QImage focused = picture();
    QVERIFY(focused != unfocused);
    // The mark runs along the cell's inner edge, in the text colour of the highlight.
    const QColor mark = grid_->palette().color(QPalette::HighlightedText);
    int marked = 0;
    for (int x = 1; x < cell.width() - 1; ++x) marked += QColor(focused.pixel(x, 1)) == mark;
    QVERIFY2(marked >= cell.width() / 3, qPrintable(QString::number(marked)));
    other->setFocus();
    QCOMPARE(picture(), unfocused);
  }

  // Right of the last column, the header row is blank like the body below it.
  void headerRowEndsWithTheLastColumn() {
    const QImage drawn = grid_->grab().toImage();
    const QWidget* header = grid_->horizontalHeader();
    const int right = header->mapTo(grid_, QPoint(5 * 64, 0)).x();
    QVERIFY(right + 2 < grid_->viewport()->mapTo(grid_, QPoint(grid_->viewport()->width(), 0)).x());
    const QColor base = grid_->palette().color(QPalette::Base);
    const int inHeader = header->mapTo(grid_, QPoint(0, header->height() / 2)).y();
    const int inBody = grid_->viewport()->mapTo(grid_, QPoint(0, 100)).y();
    QCOMPARE(QColor(drawn.pixel(right + 2, inHeader)), base);
    QCOMPARE(QColor(drawn.pixel(right + 2, inBody)), base);
  }

  // A right click opens the grid's menu; the context-menu key opens it at the current cell,
  // wherever the pointer is.
  void contextMenuOpensByMouseAndKey() {
    auto* menu = Window().findChild<QMenu*>(u"ResultGridMenu"_s);
    QVERIFY(menu != nullptr);
    menu->addAction(u"item"_s);

    const QPoint at = grid_->viewport()->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, grid_->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid_->viewport(), &click);
    QTRY_VERIFY(menu->isVisible());
    menu->close();

    // The platform turns the context-menu key into this event for the focused widget.
    grid_->setFocus();
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(grid_, &key);
    QTRY_VERIFY(menu->isVisible());
    const QRect cell = grid_->visualRect(grid_->currentIndex());
    QCOMPARE(menu->pos(), grid_->viewport()->mapToGlobal(cell.bottomLeft()));
    menu->close();
  }
};

TOLVENAR_UI_TEST_MAIN(ResultGridTest)
#include "result_grid_test.moc"
