#pragma once

#include <QBasicTimer>
#include <QLineEdit>

#include "line_view.h"

namespace ui {

// A single-line edit as the window's platform has it: it keeps every character typed or
// pasted (no length limit), and when it becomes the window's active field other than by a
// mouse click (Tab, Shift+Tab, or the window's first focus) it selects its whole text, so
// that typing replaces it. A click places the cursor where it lands; coming back to the
// window, or closing a menu, leaves the cursor and selection as they were.
//
// Qt's line edit keeps the text and does all the editing; this one draws it. Qt lays out and
// draws the whole text on every paint, which freezes the window for seconds with a pasted
// megabyte, so the edit draws only what shows through LineView, and maps the mouse and the
// input method's areas between what it draws and where Qt takes the text to be. It shows no
// placeholder text and has no input mask.
class FieldEdit final : public QLineEdit {
 public:
  explicit FieldEdit(const QString& text, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 private:
  // The view laid out for the edit as it is now, at the scroll of the last paint.
  const LineView& View() const;
  LineView::State ViewState() const;
  int CursorWidth() const;
  bool CursorShown() const;
  bool BlinksWhenSelected() const;
  // Qt's line edit makes the cursor visible on these terms, and blinks it from each key.
  void ShowCursorIfUnselected();
  void SetBlinking(bool on);
  void RestartBlinking();
  void TextChanged();
  void ForgetPreedit();

  // Where Qt, which takes its text as drawn unscrolled from the start, finds the text
  // position that this edit shows at the point; false past Qt's coordinates.
  bool QtPoint(const QPointF& at, QPointF* qtAt, int* position) const;
  void Forward(QMouseEvent* event, void (FieldEdit::*handler)(QMouseEvent*));
  void QtPress(QMouseEvent* event) { QLineEdit::mousePressEvent(event); }
  void QtMove(QMouseEvent* event) { QLineEdit::mouseMoveEvent(event); }
  void QtDoubleClick(QMouseEvent* event) { QLineEdit::mouseDoubleClickEvent(event); }
  // Past Qt's reach the edit places the cursor and selects itself.
  void SelectTo(int position);
  int Anchor() const;

  // The field lost the focus only for a while (another window, a menu) and stays the
  // window's active field.
  bool staysActive_ = false;

  mutable LineView view_;
  bool rightToLeft_ = false;  // of the whole text, as Qt reads it
  bool cursorVisible_ = false;
  bool blinking_ = false;
  bool blinkOn_ = true;
  QBasicTimer blink_;
  int pressAnchor_ = 0;

  QString preedit_;
  int preeditCursor_ = 0;
  bool preeditHidesCursor_ = false;
  QList<QTextLayout::FormatRange> preeditFormats_;
  bool composing_ = false;  // inside an input method's event
};

// Sets a text the way a program sets a Windows edit's text: nothing selected and the cursor
// before the first character, so that a text wider than the edit shows from its start (Qt's
// setText would show its end). What the user types is edited as usual.
void ShowTextFromStart(QLineEdit& edit, const QString& text);

}  // namespace ui
