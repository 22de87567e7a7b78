#pragma once

#include <QLineEdit>
#include <QTest>

#include "modal_closer.h"

// A user's actions on the main window's named controls, for the window's tests.

// Clicks the control, closing each box the click opens; returns what the boxes showed.
inline QList<SeenBox> ClickThrough(QWidget& window, const QString& name) {
  QList<SeenBox> seen;
  ModalCloser closer(&seen);
  QTest::mouseClick(window.findChild<QWidget*>(name), Qt::LeftButton);
  return seen;
}

// Types over the whole text of the edit.
inline void TypeOver(QWidget& window, const QString& name, const QString& text) {
  auto* edit = window.findChild<QLineEdit*>(name);
  edit->selectAll();
  QTest::keyClicks(edit, text);
}
