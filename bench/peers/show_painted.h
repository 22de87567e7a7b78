#pragma once

// Both peers end start-up the same way: the window shown, exposed and painted once.
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace bench {

inline void ShowPainted(QWidget& window) {
  window.show();
  while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QCoreApplication::processEvents();
}

}  // namespace bench
