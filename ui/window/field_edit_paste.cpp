// The field edit's own editing of long texts: a long paste set whole with one undo, and the
// cursor keys, deletion and the clipboard for a text that Qt holds without laying it out.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <climits>

#include "calc/errors.h"
#include "calc/memory_room.h"
#include "field_edit.h"
#include "ui/kit/handler_guard.h"

namespace ui {
namespace {

// What a change costs beyond the text itself: Qt lays out a text it shows (35 bytes a
// character, and a copy while it does), and keeps a step of undo for each character it inserts
// (its list of steps, growing).
constexpr std::size_t kLaidOutBytesPerChar = 64;
constexpr std::size_t kWholeBytesPerChar = 2 * sizeof(QChar);
constexpr std::size_t kQtInsertBytesPerChar = 128;
// How far around the cursor a step looks for the next character or word; past that, a word
// step goes to the text's end.
constexpr int kStepReach = 4096;

std::size_t Bytes(qsizetype chars, std::size_t perChar) {
  return static_cast<std::size_t>(std::max<qsizetype>(chars, 0)) * perChar;
}

}  // namespace

FieldEdit::OwnKey FieldEdit::OwnKeyOf(const QKeyEvent* event) const {
  if (event->matches(QKeySequence::Paste)) return isReadOnly() ? OwnKey::None : OwnKey::Paste;
  // Without an echo Qt's undo would empty the field, as it does for a password.
  const bool ownUndo = !LaysOut() && !isReadOnly();
  if (event->matches(QKeySequence::Undo)) {
    return ownUndo || CanUndoWhole() ? OwnKey::Undo : OwnKey::None;
  }
  if (event->matches(QKeySequence::Redo)) {
    return ownUndo || CanRedoWhole() ? OwnKey::Redo : OwnKey::None;
  }
  if (LaysOut()) return OwnKey::None;
  // What Qt's line edit does through its layout, or not at all without an echo.
  if (event->matches(QKeySequence::Copy)) return OwnKey::Copy;
  if (event->matches(QKeySequence::Cut)) return isReadOnly() ? OwnKey::None : OwnKey::Cut;
  for (const auto key :
       {QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousChar,
        QKeySequence::SelectNextChar, QKeySequence::SelectPreviousChar,
        QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
        QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord}) {
    if (event->matches(key)) return OwnKey::Move;
  }
  for (const auto key :
       {QKeySequence::Delete, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord}) {
    if (event->matches(key)) return isReadOnly() ? OwnKey::None : OwnKey::Delete;
  }
  return OwnKey::None;
}

void FieldEdit::DoKey(OwnKey key, const QKeyEvent* event) {
  switch (key) {
    case OwnKey::Paste:
      Paste(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
      return;
    case OwnKey::Undo:
      Undo();
      return;
    case OwnKey::Redo:
      Redo();
      return;
    case OwnKey::Copy:
      CopySelection();
      return;
    case OwnKey::Cut:
      CopySelection();
      del();
      return;
    case OwnKey::None:
      return;
    case OwnKey::Move:
    case OwnKey::Delete:
      break;
  }
  // The keys as Qt reads them: right is forward in a text that runs left to right.
  const auto is = [event](QKeySequence::StandardKey k) { return event->matches(k); };
  const bool select = is(QKeySequence::SelectNextChar) || is(QKeySequence::SelectPreviousChar) ||
                      is(QKeySequence::SelectNextWord) || is(QKeySequence::SelectPreviousWord);
  const bool word = is(QKeySequence::MoveToNextWord) || is(QKeySequence::MoveToPreviousWord) ||
                    is(QKeySequence::SelectNextWord) || is(QKeySequence::SelectPreviousWord) ||
                    is(QKeySequence::DeleteEndOfWord) || is(QKeySequence::DeleteStartOfWord);
  if (key == OwnKey::Delete) {
    if (!hasSelectedText()) {
      const bool forward = !is(QKeySequence::DeleteStartOfWord);
      const int cursor = cursorPosition();
      const int to = Step(cursor, forward, word);
      if (to == cursor) return;
      setSelection(cursor, to - cursor);
    }
    del();
    return;
  }
  const bool right = is(QKeySequence::MoveToNextChar) || is(QKeySequence::SelectNextChar) ||
                     is(QKeySequence::MoveToNextWord) || is(QKeySequence::SelectNextWord);
  const bool forward = right != rightToLeft_;
  const int anchor = Anchor();
  const int to = Step(cursorPosition(), forward, word);
  if (select) {
    setSelection(anchor, to - anchor);
  } else {
    setCursorPosition(to);
  }
}

int FieldEdit::Step(int from, bool forward, bool word) const {
  const QString whole = text();
  const int size = int(whole.size());
  const int first = std::max(0, from - kStepReach);
  const int last = std::min(size, from + kStepReach);
  QTextBoundaryFinder finder(word ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Grapheme,
                             QStringView(whole).mid(first, last - first));
  finder.setPosition(from - first);
  for (;;) {
    qsizetype at = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    // The ends of the stretch looked at are boundaries only where the text ends.
    if ((at == 0 && first > 0) || (at == last - first && last < size)) at = -1;
    if (at < 0) {
      // Nothing within reach: a word goes on to the text's end (a number is one word).
      if (word) return forward ? size : 0;
      return forward ? last : first;
    }
    // A word step stops where a word starts, as Qt's line edit does, or at the end.
    if (!word || finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem) ||
        first + int(at) == size || first + int(at) == 0) {
      return first + int(at);
    }
  }
}

void FieldEdit::CopySelection() const {
  if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

// The room first: for the new text, for Qt's layout of it where it lays one out, and the
// toolkit's headroom beside them.
void FieldEdit::Paste(const QString& inserted) {
  if (isReadOnly()) return;
  const qsizetype replaced = hasSelectedText() ? selectedText().size() : 0;
  const qsizetype length = text().size() - replaced + inserted.size();
  if (inserted.size() > kOwnInsert || (length > kLongText && LaysOut())) {
    InsertWhole(inserted);
    return;
  }
  const std::size_t layout = LaysOut() ? Bytes(length, kLaidOutBytesPerChar) : 0;
  calc::RequireToolkitHeadroom(0, Bytes(inserted.size(), kQtInsertBytesPerChar) + layout);
  insert(inserted);
}

void FieldEdit::InsertWhole(const QString& inserted) {
  const WholeText before = Now();
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int end = hasSelectedText() ? selectionEnd() : start;
  const qsizetype length = before.text.size() - (end - start) + inserted.size();
  // Qt counts the characters of an edit in an int.
  if (length >= INT_MAX) throw calc::OutOfMemoryError();
  calc::RequireToolkitHeadroom(
      0, Bytes(length, length > kLongText ? kWholeBytesPerChar : kLaidOutBytesPerChar));
  QString after;
  after.reserve(length);
  after.append(QStringView(before.text).left(start));
  after.append(inserted);
  after.append(QStringView(before.text).mid(end));
  SetWhole({std::move(after), start + int(inserted.size())});
  undo_ = before;
  redo_.reset();
}

FieldEdit::WholeText FieldEdit::Now() const {
  return {text(), cursorPosition(), hasSelectedText() ? selectionStart() : -1,
          hasSelectedText() ? int(selectedText().size()) : 0};
}

// Set as Qt's own setText sets it (which also forgets Qt's steps of undo), with nothing to
// lay out when it is long; the edit then shows the cursor where it was.
void FieldEdit::SetWhole(const WholeText& whole) {
  FollowLength(whole.text.size());
  settingWhole_ = true;
  setText(whole.text);
  settingWhole_ = false;
  typed_ = false;
  if (whole.selectionStart >= 0) {
    setSelection(whole.selectionStart, whole.selectionLength);
    if (cursorPosition() != whole.cursor) {
      setSelection(whole.selectionStart + whole.selectionLength, -whole.selectionLength);
    }
  } else {
    setCursorPosition(whole.cursor);
  }
  wholeChange_ = changes_;
  KeepShadow();
}

// Laid out, Qt's own steps come first; without an echo, the edit's are the only ones.
bool FieldEdit::CanUndoWhole() const {
  if (!undo_ || isReadOnly()) return false;
  return !LaysOut() || (changes_ == wholeChange_ && !isUndoAvailable());
}

bool FieldEdit::CanRedoWhole() const {
  if (!redo_ || isReadOnly()) return false;
  return !LaysOut() || (changes_ == wholeChange_ && !isRedoAvailable());
}

// Without an echo, each change the edit did not make whole becomes the one step of undo, a run
// of typing as one: the text before it is the shadow kept of the last change.
void FieldEdit::FollowChange() {
  if (LaysOut() || settingWhole_) return;
  if (!(typing_ && typed_) && shadow_) {
    undo_ = std::move(shadow_);
    redo_.reset();
  }
  typed_ = typing_;
  KeepShadow();
}

void FieldEdit::KeepShadow() {
  if (LaysOut()) {
    shadow_.reset();
  } else {
    shadow_ = Now();
  }
}

void FieldEdit::Undo() {
  if (!CanUndoWhole()) {
    if (LaysOut()) undo();
    return;
  }
  PutBack(undo_, redo_);
}

void FieldEdit::Redo() {
  if (!CanRedoWhole()) {
    if (LaysOut()) redo();
    return;
  }
  PutBack(redo_, undo_);
}

void FieldEdit::PutBack(std::optional<WholeText>& kept, std::optional<WholeText>& replaced) {
  const qsizetype length = kept->text.size();
  calc::RequireToolkitHeadroom(0, length > kLongText ? 0 : Bytes(length, kLaidOutBytesPerChar));
  WholeText now = Now();
  SetWhole(*std::exchange(kept, std::nullopt));
  replaced = std::move(now);
}

// Qt lays out no text past kLongText characters: it holds it with no echo. Switched before a
// long text is set, so that Qt never lays it out.
void FieldEdit::FollowLength(qsizetype length) {
  const bool layOut = length <= kLongText;
  if (layOut != LaysOut()) setEchoMode(layOut ? QLineEdit::Normal : QLineEdit::NoEcho);
}

// The X11 selection pasted with the middle button: a long one as a long paste.
void FieldEdit::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
    RunGuarded(window(), [&] {
      deselect();
      Paste(clipboard->text(QClipboard::Selection));
    });
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

// Qt's menu, its paste, undo and redo the edit's own, and its copy and cut for a text Qt holds
// without an echo.
void FieldEdit::contextMenuEvent(QContextMenuEvent* event) {
  RunGuarded(window(), [&] {
    calc::RequireToolkitHeadroom();  // a window of its own, painted as it opens
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto own = [this, menu](const char* name, bool enabled, void (FieldEdit::*run)()) {
      QAction* action = menu->findChild<QAction*>(QString::fromLatin1(name));
      if (action == nullptr) return;
      action->setEnabled(enabled);
      disconnect(action, &QAction::triggered, nullptr, nullptr);
      connect(action, &QAction::triggered, this,
              [this, run] { RunGuarded(window(), [this, run] { (this->*run)(); }); });
    };
    own("edit-undo", isUndoAvailable() || CanUndoWhole(), &FieldEdit::Undo);
    own("edit-redo", isRedoAvailable() || CanRedoWhole(), &FieldEdit::Redo);
    own("edit-paste", !isReadOnly() && !QGuiApplication::clipboard()->text().isEmpty(),
        &FieldEdit::PasteClipboard);
    if (!LaysOut()) {
      own("edit-copy", hasSelectedText(), &FieldEdit::CopyClipboard);
      own("edit-cut", hasSelectedText() && !isReadOnly(), &FieldEdit::CutClipboard);
    }
    menu->popup(event->globalPos());
  });
}

void FieldEdit::PasteClipboard() { Paste(QGuiApplication::clipboard()->text()); }

void FieldEdit::CopyClipboard() { CopySelection(); }

void FieldEdit::CutClipboard() {
  CopySelection();
  del();
}

}  // namespace ui
