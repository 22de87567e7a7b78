#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <memory>

#include "box_closer.h"
#include "ui/chart/cost_chart_window.h"
#include "ui/smiths/smith_window.h"
#include "ui/window/main_menu.h"
#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

namespace {

// The controls of the stored window that take the keyboard when it opens.
const QStringList kFocusable = {
    u"StartCurrentDurabilityEnter"_s, u"StartMaxDurabilityEnter"_s, u"StartCostEnter"_s,
    u"SmithFeeEnter"_s,               u"RepairPercentEnter"_s,      u"UseSellingLabel"_s,
    u"StartSellingPriceEnter"_s,      u"ResultGrid"_s,              u"UseMinimumSearch"_s,
    u"NewMaxDurabilityEnter"_s,       u"ClearResult"_s,             u"RepairsFromEnter"_s,
    u"RepairsToEnter"_s,              u"AddRepairs"_s,
};

// What a key may change in a control: an edit's text, cursor and selection, a list's item, a
// box's tick, the grid's current cell.
QString StateOf(const QWidget* control) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
    return u"%1|%2|%3"_s.arg(edit->text()).arg(edit->cursorPosition()).arg(edit->selectedText());
  }
  if (const auto* list = qobject_cast<const QComboBox*>(control)) return list->currentText();
  if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
    return box->isChecked() ? u"checked"_s : u"unchecked"_s;
  }
  if (const auto* grid = qobject_cast<const QTableView*>(control)) {
    return u"%1,%2"_s.arg(grid->currentIndex().column()).arg(grid->currentIndex().row());
  }
  return {};
}

}  // namespace

// The program's window: the menu bar above the stored window, what its menus hold, and keys
// that take nothing from the window's controls.
class MainMenuTest : public test_support::WindowTest {
  Q_OBJECT

 public:
  MainMenuTest() : WindowTest(true) {}

 private:
  QMenuBar& Bar() const { return Frame().Menu(); }
  QMenu* Menu(const QString& name) const { return Bar().findChild<QMenu*>(name); }
  QAction* Item(const QString& name) const { return Bar().findChild<QAction*>(name); }
  // Opens a menu with a click on its title, as its items are set when it opens.
  QMenu* OpenMenu(const QString& name) const {
    QMenu* menu = Menu(name);
    QTest::mouseClick(&Bar(), Qt::LeftButton, Qt::NoModifier,
                      Bar().actionGeometry(menu->menuAction()).center());
    return QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
  }
  // Every item of the menu bar that was taken since the call.
  std::shared_ptr<QStringList> Taken() const {
    auto taken = std::make_shared<QStringList>();
    for (QAction* action : Bar().findChildren<QAction*>()) {
      connect(action, &QAction::triggered, &Bar(), [taken, action] { *taken << action->objectName(); });
    }
    return taken;
  }
  QList<QWidget*> OwnWindows() const {
    QList<QWidget*> shown;
    for (QWidget* own : Window().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (own->isWindow() && own->isVisible()) shown << own;
    }
    return shown;
  }

 private Q_SLOTS:
  // The cursor drawn steadily, so that two pictures of a focused edit agree.
  void initTestCase() { QApplication::setCursorFlashTime(0); }

  // The frame is the stored client area with the menu bar's height added, at the stored
  // position; the menu bar lies above the client area, which keeps its stored size.
  void frameHoldsTheMenuBarAboveTheClientArea() {
    QCOMPARE(Frame().pos(), QPoint(373, 115));
    QCOMPARE(Frame().windowTitle(), u"Расчет себестоимости при ремонте"_s);
    const int bar = Bar().height();
    QVERIFY(bar > 0);
    QCOMPARE(Bar().geometry(), QRect(0, 0, 559, bar));
    QCOMPARE(Window().geometry(), QRect(0, bar, 559, 407));
    QCOMPARE(Frame().size(), QSize(559, 407 + bar));
    QCOMPARE(bar, Bar().heightForWidth(559));  // every title on one line
    QCOMPARE(QApplication::focusWidget(), Find(u"StartCurrentDurabilityEnter"_s));
  }

  // In the frame the client area draws pixel for pixel as the stored window on its own.
  void clientAreaDrawsAsTheStoredWindowAlone() {
    const QImage framed = Window().grab().toImage();
    Frame().hide();
    calc::Session session;
    ui::TMainWindow alone(session);
    alone.show();
    QVERIFY(QTest::qWaitForWindowActive(&alone));
    QCOMPARE(framed, alone.grab().toImage());
  }

  // The menu bar takes no part in the tab order, which stays the stored one.
  void tabOrderStaysTheStoredOne() {
    QStringList chain;
    for (int i = 0; i <= kFocusable.size(); ++i) {
      chain << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(chain, kFocusable + QStringList{kFocusable.front()});
  }

  // The menus in the order a Windows user knows, every title and item with a mnemonic of its
  // own, and a shortcut on the chart and the smiths' window only.
  void menusHoldTheirItems() {
    QStringList titles;
    QStringList items;
    QStringList shortcuts;
    QList<int> titleKeys;
    for (const QAction* title : Bar().actions()) {
      titles << title->text();
      titleKeys << QKeySequence::mnemonic(title->text())[0].key();
      QList<int> itemKeys;
      for (const QAction* item : title->menu()->actions()) {
        if (item->isSeparator()) {
          items << u"-"_s;
          continue;
        }
        items << item->text();
        const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
        QVERIFY2(!mnemonic.isEmpty(), qPrintable(item->text()));
        QVERIFY2(!itemKeys.contains(mnemonic[0].key()), qPrintable(item->text()));
        itemKeys << mnemonic[0].key();
        if (!item->shortcut().isEmpty()) shortcuts << item->shortcut().toString();
      }
    }
    QCOMPARE(titles, (QStringList{u"&Файл"_s, u"&Правка"_s, u"Серв&ис"_s, u"&Справка"_s}));
    QCOMPARE(QSet<int>(titleKeys.begin(), titleKeys.end()).size(), titleKeys.size());
    QCOMPARE(items, (QStringList{u"&Сохранить как CSV…"_s, u"-"_s, u"&Выход"_s,
                                 u"&Копировать таблицу"_s, u"&График…"_s, u"&Подбор кузнецов…"_s,
                                 u"-"_s, u"&Найти пропущенный ремонт"_s, u"&О программе"_s}));
    QCOMPARE(shortcuts, (QStringList{u"Ctrl+G"_s, u"Ctrl+R"_s}));
  }

  // Each shortcut opens its window from every control of the stored window and changes
  // nothing in the control.
  void shortcutsTakeNothingFromTheControls_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QKeySequence>("key");
    for (const QString& control : kFocusable) {
      for (const QKeySequence& key : {ui::MainMenu::kChartKey, ui::MainMenu::kSmithsKey}) {
        QTest::newRow(qPrintable(control + u' ' + key.toString())) << control << key;
      }
    }
  }

  void shortcutsTakeNothingFromTheControls() {
    QFETCH(QString, control);
    QFETCH(QKeySequence, key);
    QWidget* widget = Find(control);
    widget->setFocus(Qt::TabFocusReason);
    const QString before = StateOf(widget);
    QTest::keyClick(widget, key[0].key(), key[0].keyboardModifiers());
    QCOMPARE(StateOf(widget), before);
    const QList<QWidget*> opened = OwnWindows();
    QCOMPARE(opened.size(), 1);
    if (key == ui::MainMenu::kChartKey) {
      QVERIFY(qobject_cast<ui::CostChartWindow*>(opened.front()) != nullptr);
    } else {
      QVERIFY(qobject_cast<ui::SmithWindow*>(opened.front()) != nullptr);
    }
  }

  // The keys the stored window's controls use take no item of the menu bar.
  void controlsKeysTakeNoMenuItem_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QKeySequence>("key");
    const QKeySequence keys[] = {
        Qt::Key_Tab,           Qt::SHIFT | Qt::Key_Tab, Qt::Key_Space,         Qt::Key_Return,
        Qt::Key_Escape,        Qt::Key_Up,              Qt::Key_Down,          Qt::Key_Left,
        Qt::Key_Right,         Qt::Key_Home,            Qt::Key_End,           Qt::Key_PageDown,
        Qt::Key_Delete,        Qt::Key_Backspace,       Qt::CTRL | Qt::Key_A,  Qt::CTRL | Qt::Key_C,
        Qt::CTRL | Qt::Key_V,  Qt::CTRL | Qt::Key_X,    Qt::CTRL | Qt::Key_Z,  Qt::CTRL | Qt::Key_Y,
        Qt::CTRL | Qt::Key_Home, Qt::Key_F2,            Qt::Key_4,
    };
    for (const QString& control : {u"StartCostEnter"_s, u"RepairPercentEnter"_s,
                                   u"UseSellingLabel"_s, u"ResultGrid"_s, u"ClearResult"_s}) {
      for (const QKeySequence& key : keys) {
        QTest::newRow(qPrintable(control + u' ' + key.toString())) << control << key;
      }
    }
  }

  void controlsKeysTakeNoMenuItem() {
    QFETCH(QString, control);
    QFETCH(QKeySequence, key);
    const auto taken = Taken();
    QWidget* widget = Find(control);
    widget->setFocus(Qt::TabFocusReason);
    QTest::keyClick(widget, key[0].key(), key[0].keyboardModifiers());
    QCOMPARE(*taken, QStringList());
    QCOMPARE(OwnWindows(), QList<QWidget*>());
  }

  // "Найти пропущенный ремонт" is offered while a started schedule lacks a repair number and
  // moves the grid there; before the first add and once every repair has a smith it is not.
  void missingRepairItemFollowsTheSchedule() {
    QAction* item = Item(u"MissingRepairAction"_s);
    QMenu* tools = OpenMenu(u"ToolsMenu"_s);
    QVERIFY(tools != nullptr);
    QVERIFY(!item->isEnabled());
    QTest::keyClick(tools, Qt::Key_Escape);

    Type(u"RepairsToEnter"_s, u"40"_s);
    Click(u"AddRepairs"_s);
    tools = OpenMenu(u"ToolsMenu"_s);
    QVERIFY(tools != nullptr);
    QVERIFY(item->isEnabled());
    QTest::mouseClick(tools, Qt::LeftButton, Qt::NoModifier, tools->actionGeometry(item).center());
    QCOMPARE(Grid()->currentIndex().row() + 1, 42);  // repair 41, the row after repair 40
    QCOMPARE(Grid()->currentIndex().column(), 0);
    QTRY_COMPARE(QApplication::focusWidget(), Grid());

    Type(u"RepairsFromEnter"_s, u"41"_s);
    Type(u"RepairsToEnter"_s, u"79"_s);
    Click(u"AddRepairs"_s);
    tools = OpenMenu(u"ToolsMenu"_s);
    QVERIFY(tools != nullptr);
    QVERIFY(!item->isEnabled());
    QTest::keyClick(tools, Qt::Key_Escape);
  }

  // "О программе" from the keyboard: the name and version, the purpose, the licence notes and
  // the licence itself; Enter closes it.
  void aboutBoxTellsTheProgramAndItsLicences() {
    QString title;
    QString text;
    QString notes;
    QString licence;
    QTimer reader;
    connect(&reader, &QTimer::timeout, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      reader.stop();
      title = box->windowTitle();
      text = box->text();
      notes = box->informativeText();
      licence = box->detailedText();
      QTest::keyClick(box, Qt::Key_Return);
    });
    reader.start(10);
    const test_support::ExpectedBoxes expected;
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(U'С'), u"с"_s,
                        Qt::AltModifier);
    QMenu* help = Menu(u"HelpMenu"_s);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QTest::keyClick(help, Qt::Key_Return);
    QCOMPARE(title, u"О программе"_s);
    QCOMPARE(text, u"Tolvenar "_s + QCoreApplication::applicationVersion());
    QVERIFY(notes.contains(u"Программа расчета стоимости одного использования оружия при ремонте"_s));
    QVERIFY(notes.contains(u"MIT"_s));
    QVERIFY(notes.contains(u"Qt "_s + QString::fromLatin1(qVersion())));
    QVERIFY(notes.contains(u"LGPL"_s));
    QVERIFY(licence.startsWith(u"MIT License"_s));
    QVERIFY(licence.contains(u"Permission is hereby granted"_s));
  }

  // "Копировать таблицу" of the edit menu puts on the clipboard what the grid's item does.
  void editMenuCopiesTheTable() {
    Click(u"AddRepairs"_s);
    Click(u"StartCalculation"_s);
    QVERIFY(ChooseGridMenuItem(u"Копировать таблицу"_s));
    const QString fromGrid = QGuiApplication::clipboard()->text();
    QGuiApplication::clipboard()->clear();
    Item(u"CopyTableAction"_s)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), fromGrid);
    QVERIFY(fromGrid.startsWith(u"Ремонт\tБоев"_s));
  }

  // "Выход" closes the window and its windows of its own with it.
  void quitClosesTheWindowAndItsOwn() {
    QTest::keyClick(Find(u"SmithFeeEnter"_s), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(OwnWindows().size(), 1);
    Item(u"QuitAction"_s)->trigger();
    QVERIFY(!Frame().isVisible());
    QCOMPARE(OwnWindows(), QList<QWidget*>());
  }
};

TOLVENAR_UI_TEST_MAIN(MainMenuTest)
#include "main_menu_test.moc"
