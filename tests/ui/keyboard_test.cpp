#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "ui/chart/cost_chart_window.h"
#include "ui/smiths/smith_list_model.h"
#include "ui/smiths/smith_window.h"
#include "ui/window/main_menu.h"
#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

// The keyboard as on Windows, in every window: Enter presses a focused push button, Tab
// leaves a table, every button of a window of its own takes Tab and answers a mnemonic, and
// Escape closes the chart and the smiths' window.
class KeyboardTest : public test_support::WindowTest {
  Q_OBJECT

 public:
  KeyboardTest() : WindowTest(true) {}

 private:
  // The keyboard goes to the active window. Asked of the window itself: Qt takes a window
  // whose own window of its own is active for an active one.
  static void Activate(QWidget* window) {
    window->windowHandle()->requestActivate();
    QTRY_COMPARE(QApplication::activeWindow(), window);
  }
  ui::SmithWindow* OpenSmiths() const {
    QTest::keyClick(QApplication::focusWidget(), ui::MainMenu::kSmithsKey[0].key(),
                    ui::MainMenu::kSmithsKey[0].keyboardModifiers());
    auto* smiths = Window().findChild<ui::SmithWindow*>();
    if (smiths == nullptr || !QTest::qWaitForWindowExposed(smiths)) return nullptr;
    Activate(smiths);
    return smiths;
  }
  QTableView* Table(const QString& name) const { return Find<QTableView>(name); }
  // Presses the key in the control, as the keyboard does once it has the focus there.
  static void PressIn(QWidget* control, Qt::Key key,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control, key, modifiers);
  }
  QString Rows() const { return QString::number(Window().Table().RowCount()); }

 private Q_SLOTS:
  // Enter on a focused button presses it, the keypad's too, once however long it is held;
  // Space still does.
  void enterPressesTheFocusedButton() {
    PressIn(Find(u"AddRepairs"_s), Qt::Key_Return);
    QCOMPARE(Rows(), u"81"_s);
    QTest::keyClick(Find(u"StartCalculation"_s), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Edit(u"PrimeCostShow"_s)->text(), u"0"_s);  // not focused: nothing
    PressIn(Find(u"StartCalculation"_s), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Edit(u"PrimeCostShow"_s)->text(), u"129"_s);
    // A key held down repeats its press: the button is not pressed again.
    PressIn(Find(u"ClearResult"_s), Qt::Key_Space);
    QCOMPARE(Rows(), u"2"_s);
    QWidget* add = Find(u"AddRepairs"_s);
    add->setFocus(Qt::TabFocusReason);
    QTest::sendKeyEvent(QTest::Press, add, Qt::Key_Return, u"\r"_s, Qt::NoModifier);
    QCOMPARE(Rows(), u"81"_s);
    Click(u"ClearResult"_s);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, true);
    add->setFocus(Qt::TabFocusReason);
    QApplication::sendEvent(add, &repeat);
    QCOMPARE(Rows(), u"2"_s);
  }

  // The window has no default button: Enter in an edit or on a check box presses nothing.
  void enterElsewhereDoesNothing_data() {
    QTest::addColumn<QString>("control");
    for (const char* name : {"StartCurrentDurabilityEnter", "StartCostEnter", "SmithFeeEnter",
                             "RepairsToEnter", "UseSellingLabel", "UseMinimumSearch",
                             "ResultGrid"}) {
      QTest::newRow(name) << QString::fromLatin1(name);
    }
  }

  void enterElsewhereDoesNothing() {
    QFETCH(QString, control);
    PressIn(Find(control), Qt::Key_Return);
    QCOMPARE(Rows(), u"2"_s);
    QVERIFY(!Find(u"StartCalculation"_s)->isEnabled());
  }

  // Tab leaves the smiths' list and the schedule found for the next control, also from a
  // cell being edited, whose text it takes; the arrows move between the cells.
  void tabLeavesTheSmithsTables() {
    QVERIFY(OpenSmiths() != nullptr);
    PressIn(Find(u"AddSmith"_s), Qt::Key_Return);
    QTableView* list = Table(u"SmithList"_s);
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->currentIndex().column(), ui::SmithListModel::kFee);
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(list->currentIndex().column(), ui::SmithListModel::kPercent);
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Find(u"AddSmith"_s));

    list->setCurrentIndex(list->model()->index(0, ui::SmithListModel::kFee));
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(list, u"5"_s);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor != list && list->isAncestorOf(editor));
    QTest::keyClicks(editor, u"00"_s);
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), Find(u"AddSmith"_s));
    QCOMPARE(list->model()->index(0, ui::SmithListModel::kFee).data().toString(), u"500"_s);

    PressIn(Find(u"FindSchedule"_s), Qt::Key_Return);
    QTableView* found = Table(u"FoundSchedule"_s);
    QCOMPARE(found->model()->rowCount(), 1);
    PressIn(found, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Find(u"ApplySchedule"_s));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), found);
  }

  // Every button of the smiths' window is reached by Tab, in the order of the window, and
  // answers a mnemonic of its own: the key presses it.
  void smithsButtonsTakeTabAndMnemonics() {
    ui::SmithWindow* smiths = OpenSmiths();
    QVERIFY(smiths != nullptr);
    PressIn(Find(u"AddSmith"_s), Qt::Key_Space);
    PressIn(Find(u"FindSchedule"_s), Qt::Key_Space);  // "Перенести в расписание" may be pressed
    QStringList chain;
    PressIn(Table(u"SmithList"_s), Qt::Key_Tab);
    for (int i = 0; i < 7; ++i) {
      chain << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(chain, (QStringList{u"AddSmith"_s, u"RemoveSmith"_s, u"FindSchedule"_s,
                                 u"FoundSchedule"_s, u"ApplySchedule"_s, u"ImportSmiths"_s,
                                 u"ExportSmiths"_s}));

    QList<int> keys;
    for (QPushButton* button : smiths->findChildren<QPushButton*>()) {
      const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
      QVERIFY2(!mnemonic.isEmpty(), qPrintable(button->objectName()));
      QVERIFY2(!keys.contains(mnemonic[0].key()), qPrintable(button->objectName()));
      keys << mnemonic[0].key();
    }
    QCOMPARE(keys.size(), 6);
    const int rows = smiths->List()->rowCount();
    Table(u"SmithList"_s)->setFocus(Qt::TabFocusReason);
    const QKeyCombination add = QKeySequence::mnemonic(Find<QPushButton>(u"AddSmith"_s)->text())[0];
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), add.key(), u"д"_s,
                        add.keyboardModifiers());
    QTRY_COMPARE(smiths->List()->rowCount(), rows + 1);
  }

  // Escape closes the smiths' window, but in a cell being edited only leaves the cell.
  void escapeClosesTheSmithsWindow() {
    ui::SmithWindow* smiths = OpenSmiths();
    QVERIFY(smiths != nullptr);
    PressIn(Find(u"AddSmith"_s), Qt::Key_Return);
    QTableView* list = Table(u"SmithList"_s);
    QTest::keyClicks(list, u"7"_s);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor != list && list->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(smiths->isVisible());
    QCOMPARE(list->model()->index(0, ui::SmithListModel::kFee).data().toString(), u"11776"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!smiths->isVisible());
  }

  void escapeClosesTheChart() {
    QTest::keyClick(QApplication::focusWidget(), ui::MainMenu::kChartKey[0].key(),
                    ui::MainMenu::kChartKey[0].keyboardModifiers());
    auto* chart = Window().findChild<ui::CostChartWindow*>();
    QVERIFY(chart != nullptr && QTest::qWaitForWindowExposed(chart));
    Activate(chart);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!chart->isVisible());
  }
};

TOLVENAR_UI_TEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
