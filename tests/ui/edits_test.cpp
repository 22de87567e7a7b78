#include <QClipboard>
#include <climits>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <memory>

#include "address_space_limit.h"
#include "box_closer.h"
#include "ui/window/field_edit.h"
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

  // A long paste is one step of undo, as a short one is in Qt, and redone as one; the text
  // before it comes back with its cursor.
  void longPastesAreUndoneWhole_data() {
    QTest::addColumn<int>("length");
    QTest::newRow("laid out") << 100'000;
    QTest::newRow("past what Qt lays out") << ui::FieldEdit::kLongText + 10;
  }
  void longPastesAreUndoneWhole() {
    QFETCH(int, length);
    QLineEdit* edit = Edit(u"StartCostEnter"_s);
    const QString pasted = QString(length, u'7');
    QGuiApplication::clipboard()->setText(pasted);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);  // between "2944" and "0"
    const QString after = u"2944"_s + pasted + u"0"_s;
    QCOMPARE(edit->text(), after);
    QCOMPARE(edit->cursorPosition(), 4 + length);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), u"29440"_s);
    QCOMPARE(edit->cursorPosition(), 4);
    QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(edit->text(), after);
    // Typed after the paste, undone as Qt undoes typing.
    QTest::keyClicks(edit, u"12"_s);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), after);
  }

  // A text Qt holds without laying it out is edited by the keys as Qt edits one it lays out:
  // the same steps on both, from the same text and cursor.
  void keysEditALongTextAsQtDoes_data() {
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("left, right, delete, backspace")
        << u"123 456"_s << QStringList{u"Left"_s, u"Left"_s, u"Right"_s, u"Delete"_s, u"Backspace"_s};
    QTest::newRow("selected by Shift, then typed over")
        << u"123 456"_s << QStringList{u"Shift+Left"_s, u"Shift+Left"_s, u"9"_s};
    QTest::newRow("words")
        << u"12 34 56"_s << QStringList{u"Ctrl+Left"_s, u"Ctrl+Shift+Left"_s, u"Delete"_s,
                                        u"Ctrl+Backspace"_s, u"Ctrl+Right"_s};
    QTest::newRow("a selection ended by an arrow")
        << u"123"_s << QStringList{u"Shift+Left"_s, u"Shift+Left"_s, u"Right"_s, u"Left"_s};
    QTest::newRow("cut and pasted back")
        << u"123"_s << QStringList{u"Shift+Left"_s, u"Shift+Left"_s, u"Ctrl+X"_s, u"Left"_s,
                                   u"Ctrl+V"_s, u"Shift+Left"_s, u"Ctrl+C"_s, u"End"_s,
                                   u"Ctrl+V"_s};
  }
  void keysEditALongTextAsQtDoes() {
    QFETCH(QString, tail);
    QFETCH(QStringList, keys);
    const QString text = QString(ui::FieldEdit::kLongText, u'0') + tail;
    struct Seen {
      QString text;
      int cursor;
      QString selected;
      QString clipboard;
    };
    const auto edit = [&](QLineEdit* line) {
      line->setText(text);
      line->show();
      line->setFocus();
      for (const QString& key : keys) {
        const QKeySequence sequence(key);
        QTest::keySequence(line, sequence);
      }
      return Seen{line->text(), line->cursorPosition(), line->selectedText(),
                  QGuiApplication::clipboard()->text()};
    };
    QLineEdit qt;
    qt.setMaxLength(INT_MAX);
    const Seen expected = edit(&qt);
    ui::FieldEdit field(QString{});
    QCOMPARE(field.echoMode(), QLineEdit::Normal);
    const Seen seen = edit(&field);
    QCOMPARE(seen.cursor, expected.cursor);
    QCOMPARE(seen.selected, expected.selected);
    QCOMPARE(seen.clipboard, expected.clipboard);
    QVERIFY(seen.text == expected.text);  // not printed: a megabyte
  }

  // Short of memory, a paste of ten megabytes reports it and leaves the field as it was; with
  // the room back it goes in. Qt's own paste aborted the program here.
  void hugePasteShortOfMemoryIsReported() {
#if TOLVENAR_LIMITS_WORK
    QLineEdit* edit = Edit(u"StartCostEnter"_s);
    const QString text = QString(10'000'000, u'1');
    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QList<test_support::SeenBox> seen;
    {
      test_support::BoxCloser closer(&seen);
      test_support::AddressSpaceLimit limit(24 * test_support::AddressSpaceLimit::kMiB);
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, u"Out of memory."_s);
    QCOMPARE(edit->text(), u"29440"_s);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(edit->text() == text);
#endif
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
