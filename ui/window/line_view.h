#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QTextLayout>
#include <utility>

class QPainter;
class QPalette;

namespace ui {

// What a single-line edit shows of its text, and where. Qt's line edit draws its whole text
// on every paint, measures all of it again there, and past 2^23 px its coordinates overflow;
// this lays out only the characters around the cursor, reaching past both ends of the line,
// and scrolls by the rules of Qt's line edit, so that a paint of a text of millions of
// characters costs what a short one does. A text of up to kWholeText characters is laid out
// whole, exactly as Qt lays it out, so it is drawn exactly as Qt draws it.
class LineView {
 public:
  static constexpr qsizetype kWholeText = 4096;

  // The edit's state, as its public interface tells it.
  struct State {
    QString text;  // the whole text, shared
    int cursor = 0;
    int selectionStart = 0;
    int selectionEnd = 0;  // equal to selectionStart: nothing selected
    // The text an input method is composing at the cursor, its cursor and its formats.
    QString preedit;
    int preeditCursor = 0;
    bool preeditHidesCursor = false;
    QList<QTextLayout::FormatRange> preeditFormats;              // from the preedit's start
    Qt::LayoutDirection direction = Qt::LeftToRight;             // of the whole text
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;  // visual
    QFont font;
    QRect contents;  // the edit's contents, its text margins removed
  };

  // Lays out what shows in this state, at the scroll the last Settle left: between paints
  // the edit maps points as it last drew.
  void Lay(const State& state);
  // Scrolls as Qt's line edit does when it paints: a text that fits is aligned, else the
  // cursor is kept in view and the end of the text not left of the line's end.
  void Settle();

  void Draw(QPainter& painter, const QPalette& palette, bool cursorShown, int cursorWidth);

  // The text position nearest to the x of the edit, between characters.
  int PositionAt(qreal x) const;
  // Where the cursor before the text position stands, in the edit.
  qreal XOf(int position) const;
  // The cursor's area as Qt's line edit gives it to input methods and repaints it.
  QRect CursorRect(int cursorWidth) const;
  QRect RectAt(int position, int cursorWidth) const;
  // The word a double click at the position selects, as Qt's line edit finds it: its start
  // and its end before any blanks after it.
  std::pair<int, int> WordAt(int position) const;

 private:
  // Where the last paint scrolled to: from the start of the text where the stretch began
  // there, else from a text position at the left end of the view, which stays put while
  // the text is edited right of it.
  struct Scroll {
    bool absolute = true;
    int position = 0;
    int offset = 0;  // px
  };

  void LayStretch(int from, int to);
  int LayoutIndex(int position) const;
  int TextPosition(int layoutIndex) const;
  qreal LayoutX(int position) const;
  int LineWidth() const { return state_.contents.width() - 2 * kMargin; }
  int OldScroll(int cursorX) const;

  // The gaps Qt's line edit keeps around its line.
  static constexpr int kMargin = 2;
  static constexpr int kVerticalMargin = 1;

  State state_;
  QTextLayout layout_;
  int from_ = 0;
  int to_ = 0;
  QRect lineRect_;
  int ascent_ = 0;
  int hscroll_ = 0;  // from the left end of the laid-out stretch
  Scroll scroll_;
};

}  // namespace ui
