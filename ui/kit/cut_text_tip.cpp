#include "cut_text_tip.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

#include "calc/length_label.h"

namespace ui {
namespace {

using namespace Qt::StringLiterals;

// Beside its text a tip has a margin of a pixel and the style's frame on each side, and an
// indent; a few pixels more are kept free.
constexpr int kTipSlack = 8;

bool SplitsCharacter(const QString& text, qsizetype at) {
  return at > 0 && at < text.size() && text.at(at).isLowSurrogate() &&
         text.at(at - 1).isHighSurrogate();
}

// The most characters from the start (or from the end) whose width stays within `room`.
qsizetype FittingLength(const QString& text, const QFontMetricsF& metrics, qreal room,
                        bool fromEnd) {
  qsizetype low = 0;
  qsizetype high = text.size();
  while (low < high) {
    const qsizetype middle = (low + high + 1) / 2;
    const QString part = fromEnd ? text.right(middle) : text.left(middle);
    if (metrics.horizontalAdvance(part) <= room) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  // Never half of a character of two halves.
  if (low > 0 && (fromEnd ? text.at(text.size() - low).isLowSurrogate()
                          : text.at(low - 1).isHighSurrogate())) {
    --low;
  }
  return low;
}

// The parts are shown on one line, as the field shows them: line breaks and other control
// characters as blanks.
QString OnOneLine(QString part) {
  for (QChar& c : part) {
    if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = u' ';
  }
  return part;
}

qsizetype CharacterCount(const QString& text) {
  qsizetype count = text.size();
  for (qsizetype i = 1; i < text.size(); ++i) {
    if (SplitsCharacter(text, i)) --count;
  }
  return count;
}

}  // namespace

QString CutTextTip(const QString& text, const QFont& font, int width) {
  const QFontMetricsF metrics(font);
  if (text.size() <= width && metrics.horizontalAdvance(text) <= width) return text;
  const QString ellipsis = u"…"_s;
  const qreal half = (width - metrics.horizontalAdvance(ellipsis)) / 2;
  // Hardly a character is narrower than a pixel: no more of them are tried than the line has
  // pixels, so that a text of millions is not measured whole.
  const qsizetype most = std::min<qsizetype>(text.size(), width);
  const QString head = OnOneLine(text.left(most));
  const QString tail = OnOneLine(text.right(most));
  const QString start = head.left(FittingLength(head, metrics, half, false));
  const QString end = tail.right(FittingLength(tail, metrics, half, true));
  return start + ellipsis + end + u'\n' +
         QString::fromStdString(calc::LengthLabel(std::uint64_t(CharacterCount(text))));
}

void ShowCutTextTip(const QPoint& globalAt, const QString& text, QWidget* widget,
                    const QRect& area, const QString& note) {
  const QScreen* screen = QGuiApplication::screenAt(globalAt);
  if (screen == nullptr) screen = widget->screen();
  const int frame = QApplication::style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth);
  // Half the screen: the tip stays beside the pointer and reads at a glance.
  const int width = screen->availableGeometry().width() / 2 - 2 * (1 + frame) - kTipSlack;
  QStringList lines;
  if (!text.isEmpty()) lines << CutTextTip(text, QToolTip::font(), width);
  if (!note.isEmpty()) lines << note;
  QToolTip::showText(globalAt, lines.join(u'\n'), widget, area);
}

}  // namespace ui
