/*
 * Filters the application's events for the Show of a modal window that no ExpectedBoxes covers,
 * fails the test and schedules the closing.
 */
#include "box_watchdog.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace test_support {

// The application object must exist before the watchdog and outlive it.
BoxWatchdog::BoxWatchdog() { qApp->installEventFilter(this); }

BoxWatchdog::~BoxWatchdog() { qApp->removeEventFilter(this); }

bool BoxWatchdog::eventFilter(QObject* watched, QEvent* event) {
  // Returns false on each path, so the window still receives its event.
  if (event->type() != QEvent::Show || ExpectedBoxes::Any() || !watched->isWidgetType()) {
    return false;
  }
  auto* window = static_cast<QWidget*>(watched);
  if (!window->isWindow() || !window->isModal()) return false;
  const auto* box = qobject_cast<const QMessageBox*>(window);
  const QString what = box != nullptr ? QStringLiteral("[%1]: %2").arg(box->windowTitle(), box->text())
                                      : QStringLiteral("'%1'").arg(window->windowTitle());
  QTest::qFail(qUtf8Printable(QStringLiteral("a box the test did not expect opened: ") + what),
               __FILE__, __LINE__);
  // Closed once its own event loop runs: before that, closing would leave the loop waiting.
  QTimer::singleShot(0, window, [window] {
    // The window is also the timer's context, so the call is dropped if it dies first.
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
      dialog->reject();
    } else {
      window->close();
    }
  });
  return false;
}

}  // namespace test_support
