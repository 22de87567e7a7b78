#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QWidget>

namespace test_support {

// Opens the main window's result grid menu as the context-menu key does (the platform makes
// this event of the key for the focused widget) and takes the enabled item with this text;
// false, with the menu closed again, when it has none.
inline bool ChooseGridMenuItem(QWidget& window, const QString& text) {
  QWidget* grid = window.findChild<QWidget*>(QStringLiteral("ResultGrid"));
  grid->setFocus();
  QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
  QApplication::sendEvent(grid, &key);
  auto* menu = window.findChild<QMenu*>(QStringLiteral("ResultGridMenu"));
  // Not shown at all when there was no room for it (the box said so): no wait for it then.
  if (menu == nullptr || !menu->isVisible() || !QTest::qWaitForWindowExposed(menu)) return false;
  for (QAction* action : menu->actions()) {
    if (action->text() == text && action->isEnabled() && action->isVisible()) {
      menu->setActiveAction(action);
      QTest::keyClick(menu, Qt::Key_Return);
      return true;
    }
  }
  QTest::keyClick(menu, Qt::Key_Escape);
  return false;
}

}  // namespace test_support
