#include "field_edit.h"

#include <QFocusEvent>
#include <limits>

namespace ui {

FieldEdit::FieldEdit(const QString& text, QWidget* parent) : QLineEdit(parent) {
  // Qt's default of 32767 would cut longer input without notice, and leading zeros and blanks
  // are valid in a number, so a cut would change the value.
  setMaxLength(std::numeric_limits<int>::max());
  ShowTextFromStart(*this, text);
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  const bool returns = staysActive_ && (reason == Qt::ActiveWindowFocusReason ||
                                        reason == Qt::PopupFocusReason);
  staysActive_ = false;
  QLineEdit::focusInEvent(event);
  if (reason != Qt::MouseFocusReason && !returns) selectAll();
}

void FieldEdit::focusOutEvent(QFocusEvent* event) {
  staysActive_ = event->reason() == Qt::ActiveWindowFocusReason ||
                 event->reason() == Qt::PopupFocusReason;
  QLineEdit::focusOutEvent(event);
}

void ShowTextFromStart(QLineEdit& edit, const QString& text) {
  edit.setText(text);
  edit.setCursorPosition(0);
}

}  // namespace ui
