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

}  // namespace ui
