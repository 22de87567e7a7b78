// The result grid's context menu: what the program offers beyond the stored window.
#include "csv_file.h"
#include "main_window.h"
#include "result_grid.h"
#include "result_grid_menu.h"
#include "table_clipboard.h"

namespace ui {

using namespace Qt::StringLiterals;

void TMainWindow::SetupGridMenu() {
  gridMenu_ = new ResultGridMenu(this);
  ResultGrid->SetContextMenu(gridMenu_);
  // The same as the grid's own Ctrl+C, which stays with the grid.
  gridMenu_->AddItem(u"Копировать"_s, u"CopyCell"_s, [this] { CopyCurrentCell(*ResultGrid); });
  gridMenu_->AddItem(u"Копировать таблицу"_s, u"CopyTable"_s, [this] { CopyTable(calc_.Table()); });
  gridMenu_->AddItem(u"Сохранить как CSV…"_s, u"SaveCsv"_s,
                     [this] { SaveTableAsCsv(this, calc_.Table()); });
  gridMenu_->addSeparator();
  gridMenu_->AddItem(u"График…"_s, u"ChartItem"_s, [this] { OpenChart(); });
}

}  // namespace ui
