/*
 * Shows a comparison's ranking as a flat table. SetComparison takes the ranked pointers once, and
 * the other methods read rows through them, so it has to be called again after the comparison
 * changes. Rows move with the ranking while an item's number stays, which is why callers remember
 * numbers and turn them into rows with RowOf.
 */
#include "compare_model.h"

#include "calc/convert.h"
#include "calc/walk_labels.h"

namespace ui {

using namespace Qt::StringLiterals;

CompareModel::CompareModel(QObject* parent) : QAbstractTableModel(parent) {}

void CompareModel::SetComparison(const calc::Comparison* comparison) {
  // The reset makes attached views drop their current row and selection without a selection
  // signal, so a caller that needs the row reads it beforehand.
  beginResetModel();
  rows_ = comparison != nullptr ? comparison->Ranked() : std::vector<const calc::ComparedItem*>{};
  endResetModel();
}

const calc::ComparedItem* CompareModel::ItemAt(int row) const {
  // The row of an invalid index is -1 and gives null too, so callers can pass a view's current row
  // unchecked.
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)]
                                                         : nullptr;
}

int CompareModel::RowOf(std::size_t number) const {
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (rows_[row]->Number == number) return static_cast<int>(row);
  }
  return -1;
}

// Eight colours told apart also in print, then again from the first.
QColor CompareModel::ColourOf(std::size_t number) {
  static constexpr QRgb kColours[] = {0xff1f5fbf, 0xffd9480f, 0xff2b8a3e, 0xff7048e8,
                                      0xffc2255c, 0xff0b7285, 0xff8d5524, 0xff5c940d};
  // Numbers count from 1: number 1 takes the first colour, 8 the last and 9 the first again. Going
  // by number and not by row keeps an item's colour when the ranking changes.
  return QColor::fromRgb(kColours[(number - 1) % std::size(kColours)]);
}

int CompareModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CompareModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant CompareModel::data(const QModelIndex& index, int role) const {
  // This also rejects rows out of range and indexes of another model, so the access to rows_ below
  // stays within bounds.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const calc::ComparedItem& item = *rows_[static_cast<std::size_t>(index.row())];
  const calc::SmithSchedule* found = item.Figures.Found.get();
  if (role == Qt::DecorationRole && index.column() == kName && found != nullptr) {
    return ColourOf(item.Number);
  }
  // The cost column is left out because it may hold a sentence, the refusal, instead of a number.
  if (role == Qt::TextAlignmentRole && index.column() != kName && index.column() != kCost) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (role == Qt::ToolTipRole && index.column() == kCost && found == nullptr) {
    return QString::fromStdString(item.Figures.Refusal);
  }
  if (role != Qt::DisplayRole) return {};
  const auto number = [](std::int64_t value) { return QString::fromStdString(calc::ChartNumber(value)); };
  switch (index.column()) {
    case kNumber:
      return QString::number(item.Number);
    case kName:
      return QString::fromStdString(calc::ShownName(item.File.Name));
    case kCost:
      return found != nullptr ? number(found->Lowest.PrimeCost)
                              : QString::fromStdString(item.Figures.Refusal);
    case kRepairs:
      // An empty QVariant leaves the cell blank; in a row without figures the refusal is spread
      // over these cells by the window.
      return found != nullptr ? number(found->Lowest.Repairs) : QVariant();
    case kUses:
      return found != nullptr ? number(found->Uses) : QVariant();
    case kSpent:
      return found != nullptr ? number(item.Figures.MoneySpent) : QVariant();
    default:
      return {};
  }
}

QVariant CompareModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  switch (section) {
    case kNumber: return u"№"_s;
    case kName: return u"Предмет"_s;
    case kCost: return u"Цена боя"_s;
    case kRepairs: return u"Ремонтов"_s;
    case kUses: return u"Боев"_s;
    case kSpent: return u"Потрачено"_s;
    default: return {};
  }
}

Qt::ItemFlags CompareModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace ui
