#include "clipped_text_tips.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

#include "ui/kit/cut_text_tip.h"
#include "ui/kit/handler_guard.h"

namespace ui {
namespace {

// The gap a line edit keeps on each side of its text, inside the style's contents.
constexpr int kTextGap = 2;

// The same option the edit paints itself with.
QStyleOptionFrame FrameOption(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.contentsRect();
  option.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  if (edit.isReadOnly()) option.state |= QStyle::State_ReadOnly;
  option.features = QStyleOptionFrame::None;
  return option;
}

}  // namespace

void ClippedTextTips::Install(QWidget* window, Note note) {
  auto* tips = new ClippedTextTips(window, std::move(note));
  for (QLineEdit* edit : window->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
    edit->installEventFilter(tips);
  }
}

bool ClippedTextTips::TextFits(const QLineEdit& edit) {
  const QStyleOptionFrame option = FrameOption(edit);
  const QRect contents = edit.style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                             .marginsRemoved(edit.textMargins());
  const int line = contents.width() - 2 * kTextGap;
  const QFontMetricsF metrics(edit.font());
  const QString shown = edit.displayText();
  // No character is narrower than a pixel: a start of more characters than the line has
  // pixels that is already too wide tells without measuring a text of millions.
  if (shown.size() > line && qRound(metrics.horizontalAdvance(shown.left(line + 1))) + 1 > line) {
    return false;
  }
  return qRound(metrics.horizontalAdvance(shown)) + 1 <= line;
}

bool ClippedTextTips::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit == nullptr || event->type() != QEvent::ToolTip) return false;
  RunGuarded(edit->window(), [this, edit, event] {
    const QString note = note_ ? note_(*edit) : QString();
    const bool fits = TextFits(*edit);
    if (fits && note.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      ShowCutTextTip(static_cast<QHelpEvent*>(event)->globalPos(), fits ? QString() : edit->text(),
                     edit, edit->rect(), note);
    }
  });
  return true;
}

}  // namespace ui
