/*
 * An event filter on the application waits for the focus window's native surface to be about to
 * go, and then cuts that window's focusObjectChanged links to the application object.
 */
#include "focus_window_links.h"

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

namespace ui {

namespace {

class FocusWindowUnlinker final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The type is tested before the cast, and isWindowType() before the QWindow cast below.
    if (event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed &&
        watched->isWindowType() && watched == QGuiApplication::focusWindow()) {
      // Only the application's own links: the window's other listeners stay.
      QObject::disconnect(static_cast<QWindow*>(watched), &QWindow::focusObjectChanged,
                          QCoreApplication::instance(), nullptr);
    }
    // The event still goes on to the window.
    return false;
  }
};

}  // namespace

void UnlinkFocusWindowAsItGoes(QCoreApplication& app) {
  app.installEventFilter(new FocusWindowUnlinker(&app));
}

}  // namespace ui
