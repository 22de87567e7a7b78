#include <QAbstractItemView>

#include "main_window.h"
#include "result_grid.h"
#include "result_table_model.h"

namespace ui {

// Runs once the message has been closed; the text of the message stays as it is.
void TMainWindow::GoToMissingRepair() {
  const std::optional<std::int32_t> row = calc_.MissingRepairRow();
  if (!row) return;
  const QModelIndex cell = model_->CellIndex(0, *row);
  if (!cell.isValid()) return;
  ResultGrid->setCurrentIndex(cell);
  // Centred, so that the rows after the gap show how many are missing.
  ResultGrid->scrollTo(cell, QAbstractItemView::PositionAtCenter);
}

}  // namespace ui
