/*
 * Turns a caption and a callback into an action that the menu owns.
 */
#include "result_grid_menu.h"

#include "ui/kit/handler_guard.h"

namespace ui {

ResultGridMenu::ResultGridMenu(QWidget* window) : QMenu(window), window_(window) {
  setObjectName(QStringLiteral("ResultGridMenu"));
}

QAction* ResultGridMenu::AddItem(const QString& text, const QString& name,
                                 std::function<void()> run) {
  QAction* action = addAction(text);
  action->setObjectName(name);
  // The connection keeps its own callback, so anything that callback captures by reference must
  // outlive the action.
  connect(action, &QAction::triggered, this,
          [this, run = std::move(run)] { RunGuarded(window_, run); });
  return action;
}

}  // namespace ui
