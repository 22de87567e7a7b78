#pragma once

#include <QObject>
#include <functional>

#include "box_watchdog.h"

class QFileDialog;

namespace test_support {

// Armed before an action that opens a file dialog: hands the dialog to `look` once it is
// the active modal window, then cancels it. Only the first dialog is looked at.
class FileDialogLooker {
 public:
  explicit FileDialogLooker(std::function<void(QFileDialog&)> look);

 private:
  void Arm();

  ExpectedBoxes expected_;
  std::function<void(QFileDialog&)> look_;
  QObject context_;  // pending timers die with the looker
};

// Switches Qt's own dialog to its detail view and waits until it is on the screen and lists
// every entry of its folder with its details, which come in after the names. False when it
// is no Qt dialog or does not get there.
bool ShowDetails(QFileDialog& dialog);

}  // namespace test_support
