#pragma once

#include <QObject>

namespace test_support {

// While one lives, the boxes that open are the caller's to handle: a closer or a dialog
// answerer holds one, and so does a test that closes a box in its own way. They nest.
class ExpectedBoxes {
 public:
  ExpectedBoxes() { ++alive_; }
  ~ExpectedBoxes() { --alive_; }
  ExpectedBoxes(const ExpectedBoxes&) = delete;
  ExpectedBoxes& operator=(const ExpectedBoxes&) = delete;

  static bool Any() { return alive_ > 0; }

 private:
  static inline int alive_ = 0;
};

// Watches the whole application for a modal window that opens while no ExpectedBoxes lives:
// it fails the running test at once, naming the box, and closes the box, so that the test
// goes on to its end instead of waiting in the box's event loop until its time limit.
class BoxWatchdog final : public QObject {
 public:
  BoxWatchdog();
  ~BoxWatchdog() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace test_support
