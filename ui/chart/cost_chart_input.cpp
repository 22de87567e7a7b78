// The chart's zoom and pan: the mouse and the keys change the range of states shown.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "cost_chart.h"
#include "ui/kit/handler_guard.h"

namespace ui {

namespace {

// A press and release closer than this is a click, not a selection.
constexpr double kLeastSelection = 3;

}  // namespace

void CostChart::mousePressEvent(QMouseEvent* event) {
  RunGuarded(window(), [&] {
    if (!walk_ || event->button() != Qt::LeftButton ||
        !Current().layout.PointerArea().contains(event->position())) {
      QWidget::mousePressEvent(event);
      return;
    }
    drag_ = Drag{event->position(), range_, event->modifiers().testFlag(Qt::ShiftModifier)};
    if (!drag_->selecting) setCursor(Qt::ClosedHandCursor);
  });
}

void CostChart::mouseMoveEvent(QMouseEvent* event) {
  RunGuarded(window(), [&] {
    pointer_ = event->position();
    if (drag_ && !drag_->selecting) {
      // Moved from where the drag started, so that rounding never adds up.
      const double perPixel = drag_->range.Span() / Current().layout.Plot().width();
      SetRange(drag_->range.Panned(-(pointer_->x() - drag_->from.x()) * perPixel));
    }
    update();
  });
}

void CostChart::mouseReleaseEvent(QMouseEvent* event) {
  RunGuarded(window(), [&] {
    if (!drag_ || event->button() != Qt::LeftButton) {
      QWidget::mouseReleaseEvent(event);
      return;
    }
    const Drag drag = *drag_;
    drag_.reset();
    unsetCursor();
    const QPointF moved = event->position() - drag.from;
    if (drag.selecting && std::abs(moved.x()) >= kLeastSelection) {
      SetRange(calc::ChartRange(range_.End(), RepairsAt(drag.from.x()),
                                RepairsAt(event->position().x())));
    } else if (!drag.selecting && std::abs(moved.x()) < kLeastSelection &&
               std::abs(moved.y()) < kLeastSelection) {
      // A click, not a pan: the state under the pointer is picked.
      pointer_ = event->position();
      if (const std::optional<std::uint32_t> repairs = PointedRepairs()) {
        Q_EMIT StatePicked(*repairs);
      }
    }
    update();
  });
}

void CostChart::mouseDoubleClickEvent(QMouseEvent* event) {
  RunGuarded(window(), [&] {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    SetRange(range_.Reset());
  });
}

void CostChart::wheelEvent(QWheelEvent* event) {
  RunGuarded(window(), [&] {
    const int delta = event->angleDelta().y();
    if (!walk_ || delta == 0) {
      event->ignore();
      return;
    }
    // A notch is 120; finer wheels and touchpads send parts of one.
    const double factor = std::pow(kWheelZoom, delta / 120.0);
    SetRange(range_.Zoomed(factor, RepairsAt(event->position().x())));
  });
}

void CostChart::keyPressEvent(QKeyEvent* event) {
  RunGuarded(window(), [&] { Key(event); });
}

void CostChart::Key(QKeyEvent* event) {
  const double pan = std::max(1.0, std::round(range_.Span() * kKeyPan));
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // the + key without Shift
      SetRange(range_.Zoomed(kKeyZoom));
      break;
    case Qt::Key_Minus:
      SetRange(range_.Zoomed(1 / kKeyZoom));
      break;
    case Qt::Key_Left:
      SetRange(range_.Panned(-pan));
      break;
    case Qt::Key_Right:
      SetRange(range_.Panned(pan));
      break;
    case Qt::Key_Home:
      SetRange(range_.Reset());
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

void CostChart::leaveEvent(QEvent*) {
  RunGuarded(window(), [&] {
    pointer_.reset();
    update();
  });
}

}  // namespace ui
