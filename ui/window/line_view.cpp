#include "line_view.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QTextBoundaryFinder>
#include <QTextLine>
#include <algorithm>
#include <climits>

namespace ui {
namespace {

// Past this many characters from the cursor an earlier scroll no longer counts: the view
// is taken as far off and Qt's rules place the cursor at an end of the line.
constexpr int kScrollReach = 2 * LineView::kWholeText;
// The first guess of how many characters the line reaches on each side of the cursor;
// the stretch grows fourfold until it reaches past the line.
constexpr int kFirstReach = 32;
// Past the line, so that a glyph that inks beyond its neighbour's cell is still drawn.
constexpr int kReachSlack = 16;
// A stretch starts and ends on this grid, so that it stays put while the cursor moves a
// little, and glyphs keep their fractions of a pixel instead of shifting by one.
constexpr int kStretchGrid = 256;

// Qt's line edit shows these as blanks, to draw no boxes for them.
bool ShownAsBlank(QChar c) {
  return (c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator ||
         c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter;
}

// A stretch never ends between the two halves of a character.
int WholeCharacterStart(const QString& text, int position) {
  if (position > 0 && position < text.size() && text.at(position).isLowSurrogate() &&
      text.at(position - 1).isHighSurrogate()) {
    return position - 1;
  }
  return position;
}

int WholeCharacterEnd(const QString& text, int position) {
  if (position > 0 && position < text.size() && text.at(position).isLowSurrogate() &&
      text.at(position - 1).isHighSurrogate()) {
    return position + 1;
  }
  return position;
}

}  // namespace

void LineView::Lay(const State& state) {
  state_ = state;
  const int length = int(state_.text.size());
  state_.cursor = std::clamp(state_.cursor, 0, length);
  if (length <= kWholeText) {
    LayStretch(0, length);
  } else {
    // The stretch holds the cursor and the position the last scroll was taken from, and
    // reaches past the line on either side.
    int low = state_.cursor;
    int high = state_.cursor;
    const int kept = scroll_.absolute ? 0 : scroll_.position;
    if (kept <= length && std::abs(kept - state_.cursor) <= kScrollReach) {
      low = std::min(low, kept);
      high = std::max(high, kept);
    }
    const qreal reach = LineWidth() + kReachSlack;
    int left = kFirstReach;
    int right = kFirstReach;
    for (;;) {
      const qint64 wantedFrom =
          std::max<qint64>(0, qint64(low) - left) / kStretchGrid * kStretchGrid;
      const qint64 wantedTo =
          (qint64(high) + right + kStretchGrid - 1) / kStretchGrid * kStretchGrid;
      const int from = WholeCharacterStart(state_.text, int(wantedFrom));
      const int to = WholeCharacterEnd(state_.text, int(std::min<qint64>(length, wantedTo)));
      LayStretch(from, to);
      const bool leftDone = from == 0 || qAbs(LayoutX(low) - LayoutX(from)) >= reach;
      const bool rightDone = to == length || qAbs(LayoutX(to) - LayoutX(high)) >= reach;
      if (leftDone && rightDone) break;
      if (!leftDone) left = int(std::min<qint64>(qint64(left) * 4, length));
      if (!rightDone) right = int(std::min<qint64>(qint64(right) * 4, length));
    }
  }

  // The line stands where Qt's line edit puts it: its height from the font and from the
  // text's own extent, centred in the contents unless aligned otherwise.
  const QFontMetrics metrics(state_.font);
  const QRect& r = state_.contents;
  const QString raw = state_.text.mid(from_, to_ - from_) + state_.preedit;
  const int height = std::max(metrics.boundingRect(raw).height(), metrics.height());
  int top = r.y() + (r.height() - height + 1) / 2;
  if (state_.alignment & Qt::AlignBottom) top = r.y() + r.height() - height - kVerticalMargin;
  if (state_.alignment & Qt::AlignTop) top = r.y() + kVerticalMargin;
  lineRect_ = QRect(r.x() + kMargin, top, r.width() - 2 * kMargin, height);
  ascent_ = qRound(layout_.lineAt(0).ascent());
  hscroll_ = OldScroll(
      qRound(layout_.lineAt(0).cursorToX(LayoutIndex(state_.cursor) + state_.preeditCursor)));
}

void LineView::LayStretch(int from, int to) {
  from_ = from;
  to_ = to;
  QString shown = state_.text.mid(from, to - from);
  for (QChar& c : shown) {
    if (ShownAsBlank(c)) c = u' ';
  }
  layout_.setCacheEnabled(true);
  layout_.setFont(state_.font);
  layout_.setText(shown);
  QTextOption option = layout_.textOption();
  // Laid out whole, the text finds its own direction as in Qt's line edit; a stretch takes the
  // direction of the whole text.
  const bool whole = from == 0 && to == state_.text.size();
  option.setTextDirection(whole ? Qt::LayoutDirectionAuto : state_.direction);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout_.setTextOption(option);
  const int at = state_.cursor - from;
  layout_.setPreeditArea(state_.preedit.isEmpty() ? -1 : at, state_.preedit);
  QList<QTextLayout::FormatRange> formats = state_.preeditFormats;
  for (QTextLayout::FormatRange& format : formats) format.start += at;
  layout_.setFormats(formats);
  layout_.beginLayout();
  layout_.createLine();
  layout_.endLayout();
}

int LineView::LayoutIndex(int position) const {
  int index = std::clamp(position, from_, to_) - from_;
  if (!state_.preedit.isEmpty() && position > state_.cursor) index += int(state_.preedit.size());
  return index;
}

int LineView::TextPosition(int layoutIndex) const {
  const int cursor = state_.cursor - from_;
  int index = layoutIndex;
  if (!state_.preedit.isEmpty() && index > cursor) {
    index = std::max(cursor, index - int(state_.preedit.size()));
  }
  return from_ + index;
}

qreal LineView::LayoutX(int position) const {
  return layout_.lineAt(0).cursorToX(LayoutIndex(position));
}

// The last scroll, in the coordinates of this stretch. Where it was taken far from here,
// the view lay wholly left or right of the cursor, and a value on that side gives Qt's
// answer.
int LineView::OldScroll(int cursorX) const {
  if (scroll_.absolute) {
    if (from_ == 0) return scroll_.offset;
    return cursorX - LineWidth();
  }
  if (scroll_.position < from_) return cursorX - LineWidth();
  if (scroll_.position > to_) return cursorX + 1;
  return qRound(LayoutX(scroll_.position)) + scroll_.offset;
}

void LineView::Settle() {
  const QTextLine line = layout_.lineAt(0);
  const int lineWidth = LineWidth();
  const int cursorX = qRound(line.cursorToX(LayoutIndex(state_.cursor) + state_.preeditCursor));
  // Where the laid-out stretch stops short of the end, the end lies beyond the line.
  const int widthUsed =
      to_ == state_.text.size() ? qRound(line.naturalTextWidth()) + 1 : INT_MAX / 2;
  int h = hscroll_;
  if (widthUsed <= lineWidth) {
    switch (state_.alignment & ~(Qt::AlignAbsolute | Qt::AlignVertical_Mask)) {
      case Qt::AlignRight:
        h = widthUsed - lineWidth + 1;
        break;
      case Qt::AlignHCenter:
        h = (widthUsed - lineWidth) / 2;
        break;
      default:
        h = 0;
        break;
    }
  } else if (cursorX - h >= lineWidth) {
    h = cursorX - lineWidth + 1;
  } else if (cursorX - h < 0 && h < widthUsed) {
    h = cursorX;
  } else if (widthUsed - h < lineWidth) {
    h = widthUsed - lineWidth + 1;
  } else if (from_ == 0) {
    h = std::max(0, h);
  }
  hscroll_ = h;
  if (from_ == 0) {
    scroll_ = {true, 0, h};
  } else {
    const int left = TextPosition(line.xToCursor(h, QTextLine::CursorOnCharacter));
    scroll_ = {false, left, h - qRound(LayoutX(left))};
  }
}

void LineView::Draw(QPainter& painter, const QPalette& palette, bool cursorShown, int cursorWidth) {
  const QFontMetrics metrics(state_.font);
  const QPointF topLeft = lineRect_.topLeft() - QPoint(hscroll_, ascent_ - metrics.ascent());
  QList<QTextLayout::FormatRange> selections;
  const int start = std::max(state_.selectionStart, from_);
  const int end = std::min(state_.selectionEnd, to_);
  if (state_.selectionStart < state_.selectionEnd && start < end) {
    QTextLayout::FormatRange selection;
    selection.start = start - from_;
    selection.length = end - start;
    selection.format.setBackground(palette.brush(QPalette::Highlight));
    selection.format.setForeground(palette.brush(QPalette::HighlightedText));
    selections.append(selection);
  }
  layout_.draw(&painter, topLeft, selections, state_.contents);
  if (cursorShown && !state_.preeditHidesCursor) {
    layout_.drawCursor(&painter, topLeft, LayoutIndex(state_.cursor) + state_.preeditCursor,
                       cursorWidth);
  }
}

int LineView::PositionAt(qreal x) const {
  const qreal layoutX = x - lineRect_.x() + hscroll_;
  return TextPosition(layout_.lineAt(0).xToCursor(layoutX, QTextLine::CursorBetweenCharacters));
}

qreal LineView::XOf(int position) const { return lineRect_.x() - hscroll_ + LayoutX(position); }

QRect LineView::CursorRect(int cursorWidth) const { return RectAt(state_.cursor, cursorWidth); }

QRect LineView::RectAt(int position, int cursorWidth) const {
  const QTextLine line = layout_.lineAt(0);
  const int x = qRound(line.cursorToX(LayoutIndex(position) + state_.preeditCursor));
  const int height = int(line.height() + 1);
  const QFontMetrics metrics(state_.font);
  return QRect(x - 5, 0, cursorWidth + 9, height)
      .translated(lineRect_.x() - hscroll_, lineRect_.y() - ascent_ + metrics.ascent());
}

std::pair<int, int> LineView::WordAt(int position) const {
  const int next = std::min(position + 1, int(state_.text.size()));
  int start =
      TextPosition(layout_.previousCursorPosition(LayoutIndex(next), QTextLayout::SkipWords));
  int end = TextPosition(layout_.nextCursorPosition(LayoutIndex(start), QTextLayout::SkipWords));
  if ((start == from_ && from_ > 0) || (end == to_ && to_ < state_.text.size())) {
    // The word reaches past the stretch, as a long number does: its ends are looked for in
    // the whole text.
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, state_.text);
    words.setPosition(position);
    if (!words.isAtBoundary()) words.toPreviousBoundary();
    start = int(words.position());
    const qsizetype after = words.toNextBoundary();
    end = int(after < 0 ? state_.text.size() : after);
  }
  while (end > position && state_.text.at(end - 1).isSpace()) --end;
  return {start, end};
}

}  // namespace ui
