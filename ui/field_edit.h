#pragma once

#include <QLineEdit>

namespace ui {

// A single-line edit as the window's platform has it: it keeps every character typed or
// pasted (no length limit), and when it becomes the window's active field other than by a
// mouse click (Tab, Shift+Tab, or the window's first focus) it selects its whole text, so
// that typing replaces it. A click places the cursor where it lands; coming back to the
// window, or closing a menu, leaves the cursor and selection as they were.
class FieldEdit final : public QLineEdit {
 public:
  explicit FieldEdit(const QString& text, QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The field lost the focus only for a while (another window, a menu) and stays the
  // window's active field.
  bool staysActive_ = false;
};

// Sets a text the way a program sets a Windows edit's text: nothing selected and the cursor
// before the first character, so that a text wider than the edit shows from its start (Qt's
// setText would show its end). What the user types is edited as usual.
void ShowTextFromStart(QLineEdit& edit, const QString& text);

}  // namespace ui
