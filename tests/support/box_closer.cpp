/*
 * Polls with a zero timer that re-arms itself, so it also runs inside the event loop of an open
 * modal box.
 */
#include "box_closer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <utility>

namespace test_support {

BoxCloser::BoxCloser(std::function<void(const SeenBox&)> seen) : seen_(std::move(seen)) {
  Arm();
}

BoxCloser::BoxCloser(QList<SeenBox>* seen)
    : BoxCloser([seen](const SeenBox& box) { seen->append(box); }) {}

void BoxCloser::Arm() {
  QTimer::singleShot(0, &context_, [this] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen_(SeenBox::Of(*box));
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    }
    // Armed again only after the click, so one timer deals with one box at most.
    Arm();
  });
}

}  // namespace test_support
