/*
 * Draws the box and text in pieces from the style instead of as one control, with the indicator's
 * rectangle setting how much width the text gets.
 */
#include "left_text_check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

QRect LeftTextCheckBox::IndicatorRect() const {
  const int w = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
  const int h = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
  return QRect(width() - w, (height() - h) / 2, w, h);
}

void LeftTextCheckBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);

  QStyleOptionButton box = option;
  box.rect = IndicatorRect();
  painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);

  QStyleOptionButton label = option;
  // Leaves two pixels before the box: at width 100 with a 13-pixel indicator, the box starts at 87
  // and the text covers 0 to 84.
  label.rect = QRect(0, 0, box.rect.left() - 2, height());
  painter.drawItemText(label.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                       palette(), isEnabled(), text(), QPalette::WindowText);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    // Copies just the base part, so the option keeps its focus-rectangle type.
    focus.QStyleOption::operator=(option);
    focus.rect = fontMetrics().boundingRect(label.rect, Qt::AlignLeft | Qt::AlignVCenter, text());
    focus.rect.adjust(-1, 0, 1, 0);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

bool LeftTextCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

}  // namespace ui
