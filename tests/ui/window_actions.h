#pragma once

#include <QLineEdit>
#include <QTest>

#include "modal_closer.h"
#include "tools/scenario/grid_menu_chooser.h"

// What the window's tests do as a user would: type into an edit, click a control while
// closing the boxes it opens, and choose an item of the result grid's menu.
namespace window_actions {

inline void Type(QWidget* window, const QString& name, const QString& text) {
  auto* edit = window->findChild<QLineEdit*>(name);
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Clicks the control and returns what each box it opened showed.
inline QList<SeenBox> ClickThrough(QWidget* window, const QString& name) {
  QList<SeenBox> seen;
  ModalCloser closer(&seen);
  QTest::mouseClick(window->findChild<QWidget*>(name), Qt::LeftButton);
  return seen;
}

// Opens the grid's menu as the context-menu key does and takes the item with this text;
// false when there is none.
inline bool ChooseGridMenuItem(QWidget* window, const QString& text) {
  return scenario::ChooseGridMenuItem(*window, text);
}

}  // namespace window_actions

// The same, for tests that hold the window by reference.
inline QList<SeenBox> ClickThrough(QWidget& window, const QString& name) {
  return window_actions::ClickThrough(&window, name);
}

// Types over the whole text of the edit.
inline void TypeOver(QWidget& window, const QString& name, const QString& text) {
  window_actions::Type(&window, name, text);
}
