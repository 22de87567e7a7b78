#pragma once

#include <QAbstractTableModel>

#include "calc/result_table.h"

namespace ui {

// Presents the core's result table: row 0 of the table is the horizontal header, table row
// r + 1 is model row r, and the model has RowCount - 1 rows. Cells are formatted only when a
// view asks for them. The table's owner makes the model its observer, so that each batch of
// edits in the core arrives as one notification, and detaches it before the model goes.
class ResultTableModel final : public QAbstractTableModel, public calc::TableObserver {
 public:
  explicit ResultTableModel(const calc::ResultTable& table, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The index that shows the table's cell; invalid for the header row and for hidden rows.
  QModelIndex CellIndex(int col, int tableRow) const { return index(tableRow - 1, col); }

 private:
  void TableChanged(const calc::TableChange& change) noexcept override;
  void Show(const calc::TableChange& change);
  static int BodyRows(int rowCount) { return rowCount > 1 ? rowCount - 1 : 0; }

  const calc::ResultTable& table_;
  int rows_;  // what the views were last told
};

}  // namespace ui
