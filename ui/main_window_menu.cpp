// The result grid's context menu: what the program offers beyond the stored window.
#include "main_window.h"
#include "result_grid.h"
#include "result_grid_menu.h"

namespace ui {

void TMainWindow::SetupGridMenu() {
  gridMenu_ = new ResultGridMenu(this);
  ResultGrid->SetContextMenu(gridMenu_);
}

}  // namespace ui
