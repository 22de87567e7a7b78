#include "found_schedule_model.h"

#include "calc/percents.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {
enum Column { kFrom, kTo, kFee, kPercent, kColumns };
}  // namespace

FoundScheduleModel::FoundScheduleModel(QObject* parent) : QAbstractTableModel(parent) {}

void FoundScheduleModel::SetRanges(std::vector<calc::RepairRange> ranges) {
  beginResetModel();
  ranges_ = std::move(ranges);
  endResetModel();
}

int FoundScheduleModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(ranges_.size());
}

int FoundScheduleModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant FoundScheduleModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole) return {};
  const calc::RepairRange& range = ranges_[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
    case kFrom: return QString::number(range.From);
    case kTo: return QString::number(range.To);
    case kFee: return QString::number(range.Fee);
    case kPercent: return QString::fromStdString(calc::PercentText(range.Percent));
    default: return {};
  }
}

QVariant FoundScheduleModel::headerData(int section, Qt::Orientation orientation,
                                        int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  switch (section) {
    case kFrom: return u"Ремонты с"_s;
    case kTo: return u"по"_s;
    case kFee: return u"За ремонт"_s;
    case kPercent: return u"%Ремонта"_s;
    default: return {};
  }
}

Qt::ItemFlags FoundScheduleModel::flags(const QModelIndex& index) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace ui
