// How the field edit draws its text, blinks its cursor and maps the mouse: Qt's line edit
// keeps the text and edits it, and takes it to be drawn from its start, unscrolled.
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextCharFormat>
#include <utility>

#include "field_edit.h"
#include "ui/kit/handler_guard.h"

namespace ui {
namespace {

// Qt lays a line out in fixed-point numbers that end at 2^23 px; past a little short of it
// Qt's line edit can no longer tell one text position from another.
constexpr qreal kQtReach = 8'000'000;

}  // namespace

LineView::State FieldEdit::ViewState() const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  LineView::State state;
  state.text = text();
  state.cursor = cursorPosition();
  state.selectionStart = hasSelectedText() ? selectionStart() : state.cursor;
  state.selectionEnd = hasSelectedText() ? selectionEnd() : state.cursor;
  state.preedit = preedit_;
  state.preeditCursor = preeditCursor_;
  state.preeditHidesCursor = preeditHidesCursor_;
  state.preeditFormats = preeditFormats_;
  // Qt takes the direction from the text, as long as there is one.
  state.direction = rightToLeft_ ? Qt::RightToLeft : Qt::LeftToRight;
  state.alignment = QStyle::visualAlignment(
      state.text.isEmpty() ? Qt::LayoutDirectionAuto : state.direction, alignment());
  state.font = font();
  state.contents = style()
                       ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                       .marginsRemoved(textMargins());
  return state;
}

const LineView& FieldEdit::View() const {
  view_.Lay(ViewState());
  return view_;
}

int FieldEdit::CursorWidth() const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  return style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
}

bool FieldEdit::CursorShown() const { return cursorVisible_ && !isReadOnly() && blinkOn_; }

void FieldEdit::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  const LineView::State state = ViewState();
  painter.setClipRect(state.contents);
  view_.Lay(state);
  view_.Settle();
  painter.setPen(palette().text().color());
  view_.Draw(painter, palette(), CursorShown(), CursorWidth());
}

// As Qt's line edit: the cursor shows at once when blinking starts again, then blinks at
// half the flash time while the edit has the focus and may be edited.
void FieldEdit::SetBlinking(bool on) {
  if (blinking_ == on) return;
  blinking_ = on;
  RestartBlinking();
}

void FieldEdit::RestartBlinking() {
  blink_.stop();
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (blinking_ && !isReadOnly() && flash >= 2) blink_.start(flash / 2, this);
  blinkOn_ = true;
  update(View().CursorRect(CursorWidth()));
}

void FieldEdit::timerEvent(QTimerEvent* event) {
  if (event->timerId() != blink_.timerId()) {
    QLineEdit::timerEvent(event);
    return;
  }
  blinkOn_ = !blinkOn_;
  update(View().CursorRect(CursorWidth()));
}

bool FieldEdit::QtPoint(const QPointF& at, QPointF* qtAt, int* position) const {
  const LineView& view = View();
  *position = view.PositionAt(at.x());
  // Qt tells where it takes its cursor to be through the input method's cursor area.
  const QRect qtCursor = QLineEdit::inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const qreal x = qtCursor.x() - view.CursorRect(CursorWidth()).x() + view.XOf(*position);
  *qtAt = QPointF(x, at.y());
  // A text Qt does not lay out has no coordinates in Qt.
  return LaysOut() && x < kQtReach && qtCursor.x() < kQtReach;
}

void FieldEdit::Forward(QMouseEvent* event, void (FieldEdit::*handler)(QMouseEvent*)) {
  QPointF at;
  int position = 0;
  const bool inReach = QtPoint(event->position(), &at, &position);
  if (!inReach && event->button() == Qt::LeftButton && event->type() != QEvent::MouseMove) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      const auto [start, end] = View().WordAt(position);
      setSelection(start, end - start);
    } else {
      pressAnchor_ = event->modifiers() & Qt::ShiftModifier ? Anchor() : position;
      SelectTo(position);
    }
    event->accept();
    return;
  }
  if (!inReach && event->type() == QEvent::MouseMove) {
    if (event->buttons() & Qt::LeftButton) SelectTo(position);
    return;
  }
  QMouseEvent moved(event->type(), at, event->scenePosition(), event->globalPosition(),
                    event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
  (this->*handler)(&moved);
  event->setAccepted(moved.isAccepted());
}

int FieldEdit::Anchor() const {
  if (!hasSelectedText()) return cursorPosition();
  return cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
}

void FieldEdit::SelectTo(int position) {
  if (position == pressAnchor_) {
    setCursorPosition(position);
  } else {
    setSelection(pressAnchor_, position - pressAnchor_);
  }
}

void FieldEdit::mousePressEvent(QMouseEvent* event) {
  Forward(event, &FieldEdit::QtPress);
  pressAnchor_ = Anchor();
}

void FieldEdit::mouseMoveEvent(QMouseEvent* event) {
  // Hovering maps nothing.
  if (!(event->buttons() & Qt::LeftButton)) {
    QLineEdit::mouseMoveEvent(event);
    return;
  }
  Forward(event, &FieldEdit::QtMove);
}

void FieldEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  Forward(event, &FieldEdit::QtDoubleClick);
}

void FieldEdit::dragMoveEvent(QDragMoveEvent* event) {
  QPointF at;
  int position = 0;
  QtPoint(event->position(), &at, &position);
  QDragMoveEvent moved(at.toPoint(), event->possibleActions(), event->mimeData(), event->buttons(),
                       event->modifiers());
  moved.setDropAction(event->dropAction());
  QLineEdit::dragMoveEvent(&moved);
  event->setAccepted(moved.isAccepted());
  if (moved.isAccepted()) {
    event->setDropAction(moved.dropAction());
    cursorVisible_ = true;
  }
}

void FieldEdit::dragLeaveEvent(QDragLeaveEvent* event) {
  QLineEdit::dragLeaveEvent(event);
  cursorVisible_ = false;
}

void FieldEdit::dropEvent(QDropEvent* event) {
  QPointF at;
  int position = 0;
  const bool inReach = QtPoint(event->position(), &at, &position);
  // A long text dropped from elsewhere goes in as a long paste does, where it is dropped.
  const QMimeData* dropped = event->mimeData();
  if (event->source() != this && !isReadOnly() && dropped->hasText() &&
      (!inReach || dropped->text().size() > kOwnInsert)) {
    RunGuarded(window(), [&] {
      setCursorPosition(position);
      Paste(dropped->text());
    });
    event->acceptProposedAction();
    cursorVisible_ = false;
    return;
  }
  QDropEvent moved(at, event->possibleActions(), event->mimeData(), event->buttons(),
                   event->modifiers());
  moved.setDropAction(event->dropAction());
  QLineEdit::dropEvent(&moved);
  event->setAccepted(moved.isAccepted());
  event->setDropAction(moved.dropAction());
  cursorVisible_ = false;
}

void FieldEdit::inputMethodEvent(QInputMethodEvent* event) {
  composing_ = true;
  QLineEdit::inputMethodEvent(event);
  composing_ = false;
  // What Qt's line edit keeps of the composition, to draw it in the laid-out stretch.
  preedit_ = event->preeditString();
  preeditCursor_ = int(preedit_.size());
  preeditHidesCursor_ = false;
  preeditFormats_.clear();
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Cursor) {
      preeditCursor_ = attribute.start;
      preeditHidesCursor_ = attribute.length == 0;
    } else if (attribute.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
      if (format.isValid()) {
        QTextLayout::FormatRange range;
        range.start = attribute.start;
        range.length = attribute.length;
        range.format = format;
        preeditFormats_.append(range);
      }
    }
  }
  if (preedit_.isEmpty()) preeditCursor_ = 0;
  update();
}

// Qt's line edit commits a composition on any other change.
void FieldEdit::ForgetPreedit() {
  if (composing_ || preedit_.isEmpty()) return;
  preedit_.clear();
  preeditCursor_ = 0;
  preeditHidesCursor_ = false;
  preeditFormats_.clear();
}

QVariant FieldEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImCursorRectangle:
      return View().CursorRect(CursorWidth());
    case Qt::ImAnchorRectangle:
      return View().RectAt(Anchor(), CursorWidth());
    default:
      return QLineEdit::inputMethodQuery(query);
  }
}

}  // namespace ui
