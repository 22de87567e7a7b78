#pragma once

#include <QBasicTimer>
#include <QLineEdit>
#include <optional>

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
//
// Qt's line edit also lays its whole text out on every change (35 bytes a character) and keeps
// a step of undo for each pasted character. So a long paste (more than kOwnInsert characters)
// is the edit's own: the new text is set whole, and one undo gives back the text before it.
// A text of more than kLongText characters is given to Qt with nothing to lay out (no echo):
// the edit then moves the cursor, deletes, copies and cuts itself, as Qt would. Every paste
// first checks that its room and the toolkit's headroom are there, and short of them reports
// "Out of memory." with the text as it was.
class FieldEdit final : public QLineEdit {
 public:
  static constexpr int kOwnInsert = 4096;
  static constexpr int kLongText = 1 << 20;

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
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 private:
  // The text before or after a change the edit made whole, and where the cursor was.
  struct WholeText {
    QString text;
    int cursor = 0;
    int selectionStart = -1;
    int selectionLength = 0;
  };
  // What a key does that the edit does itself, decided before anything changes.
  enum class OwnKey { None, Paste, Undo, Redo, Copy, Cut, Move, Delete };
  OwnKey OwnKeyOf(const QKeyEvent* event) const;
  void DoKey(OwnKey key, const QKeyEvent* event);
  // Text layed out by Qt: none past kLongText characters.
  bool LaysOut() const { return echoMode() == QLineEdit::Normal; }
  void FollowLength(qsizetype length);
  void Paste(const QString& inserted);
  void InsertWhole(const QString& inserted);
  void SetWhole(const WholeText& whole);
  WholeText Now() const;
  bool CanUndoWhole() const;
  void FollowChange();
  void KeepShadow();
  bool CanRedoWhole() const;
  void Undo();
  void Redo();
  // The text `kept` holds set again, room for its layout taken first; the text it replaces
  // goes to `replaced`, for the way back.
  void PutBack(std::optional<WholeText>& kept, std::optional<WholeText>& replaced);
  void CopySelection() const;
  void PasteClipboard();
  void CopyClipboard();
  void CutClipboard();
  // The next cursor position from `from` forward or back, a character (a grapheme) or a word
  // at a time, found around it.
  int Step(int from, bool forward, bool word) const;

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

  // The text before the last whole change and after its undo; laid out, valid while the text
  // is as that change or undo left it (changes_ counts every change of the text).
  std::optional<WholeText> undo_;
  std::optional<WholeText> redo_;
  quint64 changes_ = 0;
  quint64 wholeChange_ = 0;
  // Without an echo: the text as the last change left it, whether a key typed that change
  // (typed_) and whether one is typing now (typing_).
  std::optional<WholeText> shadow_;
  bool typed_ = false;
  bool typing_ = false;
  bool settingWhole_ = false;
};

// Sets a text the way a program sets a Windows edit's text: nothing selected and the cursor
// before the first character, so that a text wider than the edit shows from its start (Qt's
// setText would show its end). What the user types is edited as usual.
void ShowTextFromStart(QLineEdit& edit, const QString& text);

}  // namespace ui
