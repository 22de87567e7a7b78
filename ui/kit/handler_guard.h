#pragma once

#include <exception>
#include <new>

#include <QString>
#include <QWidget>

#include "calc/errors.h"
#include "helper_threads.h"
#include "message_box.h"

namespace ui {

// Runs one event handler; an error it does not catch ends it there and goes to the default
// error report, so that nothing is thrown through Qt's event loop. The first handler of a
// shown window starts the painting threads first, before any step takes memory (one that
// runs while the window is made starts none, so start-up does not wait for them).
template <typename Handler>
void RunGuarded(QWidget* window, Handler&& handler) noexcept {
  try {
    if (window != nullptr && window->isVisible()) StartHelperThreads();
    handler();
  } catch (const calc::Error& error) {
    // The whole text: one that quotes a field may hold a NUL byte.
    ShowErrorReport(window, QString::fromStdString(error.Text()));
  } catch (const std::bad_alloc&) {
    ShowErrorReport(window, QStringLiteral("Out of memory"));
  } catch (const std::exception& error) {
    ShowErrorReport(window, QString::fromUtf8(error.what()));
  } catch (...) {
    ShowErrorReport(window, QStringLiteral("Unknown error"));
  }
}

}  // namespace ui
