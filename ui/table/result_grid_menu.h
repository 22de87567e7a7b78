#pragma once

#include <QMenu>
#include <functional>

namespace ui {

// The result grid's context menu, opened by a right click on the grid or by the keyboard's
// context-menu key. What the program offers beyond the stored window lives here, so the
// window's layout gains no control. Every item runs inside the error guard.
class ResultGridMenu final : public QMenu {
 public:
  explicit ResultGridMenu(QWidget* window);

  // Adds an item; its objectName lets tests and the scenario runner find it.
  QAction* AddItem(const QString& text, const QString& name, std::function<void()> run);

 private:
  QWidget* window_;  // parent of the error report
};

}  // namespace ui
