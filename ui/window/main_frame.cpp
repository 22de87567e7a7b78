#include "main_frame.h"

#include <QCloseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "main_menu.h"
#include "main_window.h"
#include "ui/kit/handler_guard.h"

namespace ui {

MainFrame::MainFrame(calc::Session& session)
    : client_(new TMainWindow(session, this)), menu_(new MainMenu(*client_, this)) {
  setObjectName(QStringLiteral("MainFrame"));
  setWindowTitle(client_->windowTitle());
  // The client area's stored place on the screen is the frame's.
  const QPoint stored = client_->pos();
  const QSize client = client_->size();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menu_);
  layout->addWidget(client_);
  menu_->ensurePolished();
  resize(client.width(), client.height() + menu_->heightForWidth(client.width()));
  move(stored);
}

void MainFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  RunGuarded(client_, [this] {
    if (!placed_ && windowState() == Qt::WindowNoState) KeepOnScreen();
  });
}

void MainFrame::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Started minimised or maximised, it is placed when first restored.
  RunGuarded(client_, [&] {
    if (!placed_ && event->type() == QEvent::WindowStateChange && isVisible() &&
        windowState() == Qt::WindowNoState) {
      KeepOnScreen();
    }
  });
}

// The chart and the smiths' window belong to the client area and never keep the program
// running; they go with the window, not a moment after it.
void MainFrame::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (!event->isAccepted()) return;
  RunGuarded(client_, [this] {
    for (QWidget* own : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (own->isWindow() && own->isVisible()) own->close();
    }
  });
}

// Moved as little as puts the whole frame on the screen, its top-left corner first where the
// screen is smaller than the frame.
void MainFrame::KeepOnScreen() {
  placed_ = true;
  const QScreen* shown = screen();
  if (shown == nullptr || shown->devicePixelRatio() == 1.0) return;
  const QRect room = shown->availableGeometry();
  QRect frame = frameGeometry();
  if (room.contains(frame)) return;
  frame.moveLeft(std::max(room.left(), std::min(frame.left(), room.right() - frame.width() + 1)));
  frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() - frame.height() + 1)));
  move(frame.topLeft());
}

}  // namespace ui
