#include "field_edit.h"

#include "ui/kit/handler_guard.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <limits>

namespace ui {

FieldEdit::FieldEdit(const QString& text, QWidget* parent) : QLineEdit(parent) {
  // Qt's default of 32767 would cut longer input without notice, and leading zeros and blanks
  // are valid in a number, so a cut would change the value.
  setMaxLength(std::numeric_limits<int>::max());
  connect(this, &QLineEdit::textChanged, this, &FieldEdit::TextChanged);
  connect(this, &QLineEdit::cursorPositionChanged, this, &FieldEdit::ForgetPreedit);
  connect(this, &QLineEdit::selectionChanged, this, [this] {
    ForgetPreedit();
    if (preedit_.isEmpty()) cursorVisible_ = hasSelectedText() ? BlinksWhenSelected() : hasFocus();
  });
  connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this,
          &FieldEdit::RestartBlinking);
  ShowTextFromStart(*this, text);
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  const bool returns = staysActive_ && (reason == Qt::ActiveWindowFocusReason ||
                                        reason == Qt::PopupFocusReason);
  staysActive_ = false;
  QLineEdit::focusInEvent(event);
  SetBlinking(true);
  ShowCursorIfUnselected();
  // Qt selected it all already on Tab, and selecting a megabyte again costs a layout of it.
  const bool allSelected = selectionStart() == 0 && selectionLength() == text().size();
  if (reason != Qt::MouseFocusReason && !returns && !allSelected) selectAll();
}

void FieldEdit::focusOutEvent(QFocusEvent* event) {
  staysActive_ = event->reason() == Qt::ActiveWindowFocusReason ||
                 event->reason() == Qt::PopupFocusReason;
  QLineEdit::focusOutEvent(event);
  cursorVisible_ = false;
  SetBlinking(false);
}

bool FieldEdit::event(QEvent* event) {
  const bool done = QLineEdit::event(event);
  if (event->type() == QEvent::Show && hasFocus()) {
    SetBlinking(true);
    ShowCursorIfUnselected();
  }
  return done;
}

void FieldEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::ReadOnlyChange) RestartBlinking();
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
  // Decided before anything runs: a key the edit takes never reaches Qt's line edit, also
  // when it fails for want of memory.
  const OwnKey own = OwnKeyOf(event);
  if (own == OwnKey::None) {
    typing_ = !event->text().isEmpty() && event->text().front().isPrint();
    QLineEdit::keyPressEvent(event);
    typing_ = false;
  } else {
    RunGuarded(window(), [&] { DoKey(own, event); });
    event->accept();
  }
  if (event->isAccepted()) RestartBlinking();
}

void FieldEdit::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  RestartBlinking();
}

void FieldEdit::ShowCursorIfUnselected() {
  if ((!hasSelectedText() && preedit_.isEmpty()) || BlinksWhenSelected()) cursorVisible_ = true;
}

bool FieldEdit::BlinksWhenSelected() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  return style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this) != 0;
}

void FieldEdit::TextChanged() {
  ++changes_;
  // A text typed past kLongText is no longer laid out, one cut back to it is again.
  const qsizetype length = text().size();  // no copy of the text left while the mode changes
  FollowLength(length);
  FollowChange();
  // The direction of the whole text is read once per change, not on every paint.
  rightToLeft_ = text().isRightToLeft();
  ForgetPreedit();
}

void ShowTextFromStart(QLineEdit& edit, const QString& text) {
  edit.setText(text);
  edit.setCursorPosition(0);
}

}  // namespace ui
