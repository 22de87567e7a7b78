#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <memory>

#include "modal_closer.h"
#include "ui/main_window.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

class ResultGridTest : public QObject {
  Q_OBJECT

 private:
  void Click(const QString& name) {
    QList<SeenBox> seen;
    ModalCloser closer(&seen);
    QTest::mouseClick(window_->findChild<QWidget*>(name), Qt::LeftButton);
    boxes_ += seen;
  }
  void Type(const QString& name, const QString& text) {
    auto* edit = window_->findChild<QLineEdit*>(name);
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  QAbstractItemModel* Model() const { return grid_->model(); }

  std::unique_ptr<ui::TMainWindow> window_;
  QTableView* grid_ = nullptr;
  QList<SeenBox> boxes_;

 private Q_SLOTS:
  void init() {
    window_ = std::make_unique<ui::TMainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    grid_ = window_->findChild<QTableView*>(u"ResultGrid"_s);
    boxes_.clear();
  }
  // No test here expects a box.
  void cleanup() {
    window_.reset();
    QVERIFY(boxes_.isEmpty());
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
    QVERIFY(boxes_.isEmpty());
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
    QVERIFY(boxes_.isEmpty());
  }
};

TOLVENAR_UI_TEST_MAIN(ResultGridTest)
#include "result_grid_test.moc"
