#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

namespace scenario {

// Armed before an action that may open modal boxes: each box that opens is handed to
// `seen`, then closed with a click on its "OK" button, in the order the boxes open. It
// watches until it goes out of scope.
class BoxCloser {
 public:
  explicit BoxCloser(std::function<void(const QMessageBox&)> seen) : seen_(std::move(seen)) {
    Arm();
  }

 private:
  void Arm() {
    QTimer::singleShot(0, &context_, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen_(*box);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
      }
      Arm();
    });
  }

  QObject context_;  // pending timers die with the closer
  std::function<void(const QMessageBox&)> seen_;
};

}  // namespace scenario
