#pragma once

#include <QList>
#include <QObject>
#include <functional>

#include "box_watchdog.h"
#include "seen_box.h"

namespace test_support {

// Armed before an action that may open modal boxes: each box that opens is handed to
// `seen` while it is open, then closed with a click on its "OK" button, in the order the
// boxes open. It watches until it goes out of scope.
class BoxCloser {
 public:
  explicit BoxCloser(std::function<void(const SeenBox&)> seen);
  // Appends each box to `seen`.
  explicit BoxCloser(QList<SeenBox>* seen);

 private:
  void Arm();

  ExpectedBoxes expected_;
  QObject context_;  // pending timers die with the closer
  std::function<void(const SeenBox&)> seen_;
};

}  // namespace test_support
