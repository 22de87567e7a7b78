#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <memory>

#include "window_test.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

// The eight edits as a user of the window's platform knows them: full texts, the whole text
// selected on entering a field other than by a click, Qt's own texts in Russian.
class EditsTest : public test_support::WindowTest {
  Q_OBJECT

 private:
  QString Cell(int col, int row) const {
    return QString::fromStdString(Window().Table().Cell(col, row));
  }
  // Replaces the field's text by a paste, as a user with a long text at hand would.
  void Paste(const QString& name, const QString& text) const {
    QLineEdit* edit = Edit(name);
    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  }

 private Q_SLOTS:
  // Leading zeros are part of a valid number, so a text cut at Qt's default limit of 32767
  // characters would be read as another number.
  void longTextsAreKeptWhole() {
    const QString cost = QString(40000, u'0') + u"29440"_s;
    Paste(u"StartCostEnter"_s, cost);
    QCOMPARE(Edit(u"StartCostEnter"_s)->text(), cost);
    const QString to = QString(32766, u'0') + u"79"_s;
    Paste(u"RepairsToEnter"_s, to);
    QCOMPARE(Edit(u"RepairsToEnter"_s)->text(), to);

    Click(u"AddRepairs"_s);
    QCOMPARE(Cell(0, 80), u"79"_s);  // the range reached repair 79, not 7
    Click(u"StartCalculation"_s);
    QCOMPARE(Cell(2, 1), u"129"_s);  // the start state's cost of one use, from cost 29440
  }

  // Ten megabytes pasted are kept to the last character, read back by the calculation, and
  // a bad one gives the same message as a short one.
  void hugePastesAreKeptWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("message");
    QTest::newRow("cost") << u"StartCostEnter"_s << u"29440"_s << QString();
    QTest::newRow("bad fee") << u"SmithFeeEnter"_s << u"11776x"_s
                             << u"Возможно, неправильно указаны числа!"_s;
  }
  void hugePastesAreKeptWhole() {
    QFETCH(QString, name);
    QFETCH(QString, ending);
    QFETCH(QString, message);
    const QString text = QString(10'000'000 - ending.size(), u'0') + ending;
    Paste(name, text);
    QCOMPARE(Edit(name)->text(), text);

    const QList<test_support::SeenBox> boxes = ClickThrough(u"AddRepairs"_s);
    if (message.isEmpty()) {
      QVERIFY(boxes.isEmpty());
      QVERIFY(ClickThrough(u"StartCalculation"_s).isEmpty());
      QCOMPARE(Cell(2, 1), u"129"_s);  // the cost of one use from 29440
    } else {
      QCOMPARE(boxes.size(), 1);
      QCOMPARE(boxes.front().text, message);
    }
    QCOMPARE(Edit(name)->text(), text);
  }

  // The window opens with the first field's text selected, so typing replaces it.
  void typingAtOpeningReplacesTheFirstField() {
    QLineEdit* first = Edit(u"StartCurrentDurabilityEnter"_s);
    QCOMPARE(QApplication::focusWidget(), first);
    QCOMPARE(first->selectedText(), u"80"_s);
    QTest::keyClicks(first, u"40"_s);
    QCOMPARE(first->text(), u"40"_s);
    Click(u"AddRepairs"_s);
  }

  void enteringAFieldSelectsItsText_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("selected");
    QTest::newRow("tab") << u"tab"_s << true;
    QTest::newRow("backtab") << u"backtab"_s << true;
    QTest::newRow("click") << u"click"_s << false;
    QTest::newRow("window comes back") << u"reactivate"_s << false;
  }

  void enteringAFieldSelectsItsText() {
    QFETCH(QString, how);
    QFETCH(bool, selected);
    QLineEdit* first = Edit(u"StartCurrentDurabilityEnter"_s);
    QLineEdit* second = Edit(u"StartMaxDurabilityEnter"_s);
    QLineEdit* target = second;
    if (how == u"tab") {
      QTest::keyClick(first, Qt::Key_Tab);
    } else if (how == u"backtab") {
      second->setFocus(Qt::MouseFocusReason);
      second->deselect();
      QTest::keyClick(second, Qt::Key_Backtab);
      target = first;
    } else if (how == u"click") {
      QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(4, second->height() / 2));
      QCOMPARE(second->cursorPosition(), 0);
    } else {
      // The cursor stays where the user left it while another window had the focus.
      QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(4, second->height() / 2));
      QWidget other;
      other.show();
      other.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&other));
      Window().activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&Window()));
    }
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(target->selectedText(), selected ? target->text() : QString());
  }

  // The edits' own menu speaks Russian like the rest of the window.
  void qtTextsAreRussian() {
    std::unique_ptr<QMenu> menu(Edit(u"StartCostEnter"_s)->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) texts << action->text().remove(u'&').section(u'\t', 0, 0);
    }
    QCOMPARE(texts, (QStringList{u"Отменить действие"_s, u"Повторить действие"_s, u"Вырезать"_s,
                                 u"Копировать"_s, u"Вставить"_s, u"Удалить"_s, u"Выделить всё"_s}));
  }
};

TOLVENAR_UI_TEST_MAIN(EditsTest)
#include "edits_test.moc"
