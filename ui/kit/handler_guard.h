#pragma once

#include <exception>
#include <new>

#include <QString>
#include <QWidget>

#include "calc/errors.h"
#include "helper_threads.h"
#include "message_box.h"

namespace ui {

// The error being handled, in the default error report; called inside a catch block. The
// report's own text needs memory too: with none, it is the report of "Out of memory".
inline void ReportCurrentError(QWidget* window) noexcept {
  QString text;
  try {
    try {
      throw;
    } catch (const calc::Error& error) {
      // The whole text: one that quotes a field may hold a NUL byte.
      text = QString::fromStdString(error.Text());
    } catch (const std::bad_alloc&) {
      text = QStringLiteral("Out of memory");
    } catch (const std::exception& error) {
      text = QString::fromUtf8(error.what());
    } catch (...) {
      text = QStringLiteral("Unknown error");
    }
  } catch (...) {
    text = QStringLiteral("Out of memory");  // static data: it allocates nothing
  }
  ShowErrorReport(window, text);
}

// Runs one event handler; an error it does not catch ends it there and goes to the default
// error report, so that nothing is thrown through Qt's event loop. The first handler of a
// shown window starts the painting threads first, before any step takes memory (one that
// runs while the window is made starts none, so start-up does not wait for them). Each handler
// of a shown window then holds the box reserve while it runs (see TakeBoxReserve).
template <typename Handler>
void RunGuarded(QWidget* window, Handler&& handler) noexcept {
  const BoxReserveWhileHandling reserve;
  try {
    if (window != nullptr && window->isVisible()) {
      StartHelperThreads();
      TakeBoxReserve();
    }
    handler();
  } catch (...) {
    ReportCurrentError(window);
  }
}

}  // namespace ui
