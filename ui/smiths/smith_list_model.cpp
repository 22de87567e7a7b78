#include "smith_list_model.h"

#include "calc/percents.h"

namespace ui {

using namespace Qt::StringLiterals;

SmithListModel::SmithListModel(std::vector<calc::SmithRow>& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {}

int SmithListModel::Append(const calc::SmithRow& row) {
  const int at = static_cast<int>(rows_.size());
  beginInsertRows({}, at, at);
  rows_.push_back(row);
  endInsertRows();
  return at;
}

void SmithListModel::Remove(int first, int last) {
  if (first < 0 || last < first || last >= rowCount()) return;
  beginRemoveRows({}, first, last);
  rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
  endRemoveRows();
}

int SmithListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SmithListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant SmithListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const calc::SmithRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
    case kFee: return QString::fromStdString(row.Fee);
    case kPercent: return QString::fromStdString(calc::PercentText(row.Percent));
    case kFrom: return QString::fromStdString(row.From);
    case kTo: return QString::fromStdString(row.To);
    default: return {};
  }
}

bool SmithListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole) return false;
  calc::SmithRow& row = rows_[static_cast<std::size_t>(index.row())];
  const QString text = value.toString();
  // An editor closed on the text it opened with changes nothing.
  if (text == data(index, Qt::EditRole).toString()) return true;
  switch (index.column()) {
    case kFee: row.Fee = text.toStdString(); break;
    case kPercent: {
      const std::uint32_t percent = calc::PercentOfText(text.toStdString());
      if (percent == 0) return false;
      row.Percent = percent;
      break;
    }
    case kFrom: row.From = text.toStdString(); break;
    case kTo: row.To = text.toStdString(); break;
    default: return false;
  }
  Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

QVariant SmithListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  switch (section) {
    case kFee: return u"За ремонт"_s;
    case kPercent: return u"%Ремонта"_s;
    case kFrom: return u"Ремонты с"_s;
    case kTo: return u"по"_s;
    default: return {};
  }
}

Qt::ItemFlags SmithListModel::flags(const QModelIndex& index) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

}  // namespace ui
