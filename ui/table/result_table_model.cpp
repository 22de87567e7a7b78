#include "result_table_model.h"

#include <algorithm>

namespace ui {

ResultTableModel::ResultTableModel(const calc::ResultTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table), rows_(BodyRows(table.RowCount())) {}

int ResultTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : calc::ResultTable::kColumns;
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  if (role == Qt::DisplayRole) {
    return QString::fromStdString(table_.Cell(index.column(), index.row() + 1));
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop);
  return {};
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= calc::ResultTable::kColumns) {
    return {};
  }
  if (role == Qt::DisplayRole) return QString::fromStdString(table_.Cell(section, 0));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop);
  return {};
}

Qt::ItemFlags ResultTableModel::flags(const QModelIndex& index) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// Called from the end of a batch, a destructor: it must not throw. Every step that shows more
// rows first checks that the grid's sections for them and the toolkit's headroom can be
// allocated (calc::RequireToolkitHeadroom), and hiding rows or changing cells allocates next to
// nothing, so Qt is not expected to fail here; should it all the same, the views are told to
// start again from the table as it is, and with no room even for that they stay as they were.
void ResultTableModel::TableChanged(const calc::TableChange& change) noexcept {
  try {
    Show(change);
  } catch (...) {
    try {
      beginResetModel();
      rows_ = BodyRows(change.newRowCount);
      endResetModel();
    } catch (...) {
    }
  }
}

void ResultTableModel::Show(const calc::TableChange& change) {
  // Rows are shown or hidden as one block at the end, never one by one.
  const int rows = BodyRows(change.newRowCount);
  if (rows > rows_) {
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  } else if (rows < rows_) {
    beginRemoveRows({}, rows, rows_ - 1);
    rows_ = rows;
    endRemoveRows();
  }
  if (!change.CellsChanged()) return;
  if (change.firstRow == 0) {
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, calc::ResultTable::kColumns - 1);
  }
  const int first = std::max(change.firstRow, 1) - 1;
  const int last = std::min(change.lastRow, rows_) - 1;
  if (first <= last) {
    Q_EMIT dataChanged(index(first, 0), index(last, calc::ResultTable::kColumns - 1),
                       {Qt::DisplayRole});
  }
}

}  // namespace ui
