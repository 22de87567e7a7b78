#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QStyleHints>
#include <memory>

#include "ui/kit/look.h"
#include "ui/window/field_edit.h"
#include "window_test_main.h"

using namespace Qt::StringLiterals;

namespace {

enum class Face { Window, Total, WholePixels };

// Whole-pixel advances: a stretch laid out on its own then puts each glyph on the very pixel
// where the whole text laid out by Qt puts it.
QFont FontOf(Face face) {
  QFont font = face == Face::Total ? ui::LargeFont(true) : ui::WindowFont();
  if (face == Face::WholePixels) font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

// "0123456789" over and over, so that every stretch of it reads otherwise than its
// neighbours, then an end of its own.
QString Digits(qsizetype length) {
  QString text;
  text.reserve(length);
  while (text.size() + 10 <= length - 5) text += u"0123456789"_s;
  while (text.size() < length - 5) text += u'7';
  return text + u"29440"_s;
}

struct Edited {
  QImage drawn;
  int cursor = 0;
  QString selected;
  QRect cursorRect;
};

// One step of a user, or of the program, on the edit.
void Apply(QLineEdit* edit, const QString& step) {
  const QString verb = step.section(u' ', 0, 0);
  const QString rest = step.section(u' ', 1);
  const QPoint at(rest.toInt(), edit->height() / 2);
  if (verb == u"end") {
    QTest::keyClick(edit, Qt::Key_End);
  } else if (verb == u"home") {
    QTest::keyClick(edit, Qt::Key_Home);
  } else if (verb == u"left") {
    QTest::keyClick(edit, Qt::Key_Left);
  } else if (verb == u"right") {
    QTest::keyClick(edit, Qt::Key_Right);
  } else if (verb == u"shift+left") {
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
  } else if (verb == u"type") {
    QTest::keyClicks(edit, rest);
  } else if (verb == u"backspace") {
    QTest::keyClick(edit, Qt::Key_Backspace);
  } else if (verb == u"at") {
    edit->setCursorPosition(rest.toInt());
  } else if (verb == u"click") {
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, at);
  } else if (verb == u"shift+click") {
    QTest::mouseClick(edit, Qt::LeftButton, Qt::ShiftModifier, at);
  } else if (verb == u"drag") {
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(edit, QPoint(rest.section(u' ', 1).toInt(), at.y()));
    QTest::mouseRelease(edit, Qt::LeftButton, Qt::NoModifier,
                        QPoint(rest.section(u' ', 1).toInt(), at.y()));
  } else if (verb == u"doubleclick") {
    QTest::mouseDClick(edit, Qt::LeftButton, Qt::NoModifier, at);
  } else {
    QFAIL(qPrintable(u"unknown step "_s + step));
  }
}

// The edit in a window of its own, with the focus or without, after the steps.
Edited Edit(QLineEdit* edit, Face face, int width, bool total, const QString& text, bool focused,
            const QStringList& steps) {
  QWidget window;
  edit->setParent(&window);
  edit->setFont(FontOf(face));
  edit->setMaxLength(std::numeric_limits<int>::max());
  edit->setGeometry(8, 8, width, 21);
  if (total) {
    edit->setReadOnly(true);
    edit->setFrame(false);
  }
  edit->setText(text);
  window.resize(width + 16, 37);
  window.show();
  if (!QTest::qWaitForWindowActive(&window)) qWarning("window not active");
  if (focused) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->deselect();
  } else {
    edit->clearFocus();
  }
  for (const QString& step : steps) Apply(edit, step);
  Edited edited;
  edited.drawn = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
  edited.cursor = edit->cursorPosition();
  edited.selected = edit->selectedText();
  edited.cursorRect = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  edit->setParent(nullptr);
  return edited;
}

// How far into a long text a point of a short one lies, both scrolled to their ends.
int FromTheEnd(const Edited& tail, qsizetype tailLength, qsizetype length) {
  return int(length - tailLength + tail.cursor);
}

}  // namespace

// The field edits draw only what shows of their text, and draw it as Qt's own line edit
// does, which lays out and draws every character; where Qt's coordinates end, past eight
// million pixels, they still show the text around the cursor.
class LongTextsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // No blinking: the cursor shows in every picture where it is visible at all.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
  }

  void drawsAsQtDoes_data() {
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("total");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QStringList>("steps");
    const int window = int(Face::Window);
    const int pixels = int(Face::WholePixels);
    const QString number = u"104855884399893510485588"_s;
    QTest::newRow("number at its end")
        << window << 33 << false << number << true << QStringList{u"end"_s};
    QTest::newRow("number at its start")
        << window << 33 << false << number << true << QStringList{u"end"_s, u"home"_s};
    QTest::newRow("number, part selected")
        << window << 33 << false << number << true
        << QStringList{u"end"_s, u"shift+left"_s, u"shift+left"_s, u"shift+left"_s};
    QTest::newRow("typed past the edge")
        << window << 33 << false << QString() << true << QStringList{u"type "_s + number};
    QTest::newRow("typed, back and forth")
        << window << 33 << false << QString() << true
        << QStringList{u"type "_s + number, u"home"_s, u"right"_s, u"right"_s, u"right"_s,
                       u"right"_s, u"right"_s, u"right"_s, u"end"_s, u"left"_s, u"backspace"_s};
    QTest::newRow("clicked into the scrolled text")
        << window << 33 << false << number << true << QStringList{u"end"_s, u"click 9"_s};
    QTest::newRow("selected by a drag")
        << window << 73 << false << number << true << QStringList{u"end"_s, u"drag 50 12"_s};
    QTest::newRow("shift-clicked")
        << window << 73 << false << number << true << QStringList{u"end"_s, u"shift+click 20"_s};
    QTest::newRow("double-clicked")
        << window << 73 << false << u"12 3456 789"_s << true << QStringList{u"doubleclick 30"_s};
    QTest::newRow("total from its start")
        << int(Face::Total) << 57 << true << u"-868745145"_s << false << QStringList{u"at 0"_s};
    QTest::newRow("total at its end")
        << int(Face::Total) << 57 << true << u"-868745145"_s << false << QStringList{u"at 10"_s};
    QTest::newRow("text that fits")
        << window << 33 << false << u"80"_s << true << QStringList{u"end"_s};
    QTest::newRow("empty") << window << 33 << false << QString() << true << QStringList{};
    QTest::newRow("unfocused") << window << 73 << false << number << false
                               << QStringList{u"at 12"_s};
    QTest::newRow("Cyrillic and blanks") << window << 73 << false << u"Возможно 12 34 пять"_s
                                         << true << QStringList{u"end"_s, u"left"_s, u"left"_s};
    QTest::newRow("control characters shown as blanks")
        << window << 73 << false << u"1\t2\n3\r4\u20285"_s << true << QStringList{u"end"_s};
    QTest::newRow("right to left")
        << window << 73 << false << u"שלום 123 עולם"_s << true << QStringList{u"end"_s, u"left"_s};
    // Laid out in stretches from here on.
    const QString forty = Digits(40000);
    QTest::newRow("40 000 characters at the end")
        << pixels << 73 << false << forty << true << QStringList{u"end"_s};
    QTest::newRow("40 000 characters at the start")
        << pixels << 73 << false << forty << true << QStringList{u"home"_s};
    QTest::newRow("40 000 characters, middle")
        << pixels << 73 << false << forty << true
        << QStringList{u"at 20003"_s, u"right"_s, u"right"_s};
    QTest::newRow("40 000 characters, moved back")
        << pixels << 73 << false << forty << true
        << QStringList{u"end"_s, u"at 39950"_s, u"left"_s};
    QTest::newRow("40 000 characters, clicked")
        << pixels << 73 << false << forty << true
        << QStringList{u"end"_s, u"click 20"_s, u"type 5"_s};
    QTest::newRow("40 000 characters, selected")
        << pixels << 73 << false << forty << true
        << QStringList{u"end"_s, u"shift+left"_s, u"shift+left"_s};
    QTest::newRow("40 000 characters, typed at the end")
        << pixels << 33 << false << forty << true << QStringList{u"end"_s, u"type 123456"_s};
    QTest::newRow("a million characters at the end")
        << pixels << 73 << false << Digits(1'000'000) << true << QStringList{u"end"_s, u"left"_s};
  }
  void drawsAsQtDoes() {
    QFETCH(int, face);
    QFETCH(int, width);
    QFETCH(bool, total);
    QFETCH(QString, text);
    QFETCH(bool, focused);
    QFETCH(QStringList, steps);
    QLineEdit qt;
    const Edited expected = Edit(&qt, Face(face), width, total, text, focused, steps);
    ui::FieldEdit field(QString{});
    const Edited edited = Edit(&field, Face(face), width, total, text, focused, steps);
    QCOMPARE(edited.cursor, expected.cursor);
    QCOMPARE(edited.selected, expected.selected);
    QCOMPARE(edited.cursorRect, expected.cursorRect);
    QCOMPARE(edited.drawn, expected.drawn);
  }

  // Ten million characters reach past Qt's coordinates: the edit still shows what is
  // around the cursor, as Qt shows a short text that ends or starts the same, and a click
  // lands where it points.
  void hugeTextsShowAroundTheCursor() {
    const qsizetype length = 10'000'000;
    const QString text = Digits(length);
    const qsizetype part = 200;
    const QString tail = text.right(part);
    const Face face = Face::WholePixels;

    QLineEdit qtEnd;
    const Edited tailAtEnd = Edit(&qtEnd, face, 73, false, tail, true, {u"end"_s, u"click 25"_s});
    ui::FieldEdit field(QString{});
    const Edited atEnd = Edit(&field, face, 73, false, text, true, {u"end"_s, u"click 25"_s});
    QCOMPARE(atEnd.cursor, FromTheEnd(tailAtEnd, part, length));
    QCOMPARE(atEnd.drawn, tailAtEnd.drawn);

    QLineEdit qtStart;
    const Edited headAtStart = Edit(&qtStart, face, 73, false, text.left(part), true, {u"home"_s});
    ui::FieldEdit again(QString{});
    const Edited atStart = Edit(&again, face, 73, false, text, true, {u"home"_s});
    QCOMPARE(atStart.drawn, headAtStart.drawn);

    // A double click selects the whole number, as a word.
    ui::FieldEdit word(QString{});
    const Edited selected =
        Edit(&word, face, 73, false, text, true, {u"end"_s, u"doubleclick 25"_s});
    QCOMPARE(selected.selected.size(), length);
  }
};

TOLVENAR_UI_TEST_MAIN(LongTextsTest)
#include "long_texts_test.moc"
