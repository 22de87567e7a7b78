/*
 * Feeds a table view with the advice given to SetAdvice, kept as structs and turned into text cell
 * by cell in data. The Column enum ties the headings of headerData to the cells of data and gives
 * columnCount its value. Rows are not edited one at a time: new advice replaces the whole vector.
 */
#include "found_schedule_model.h"

#include "calc/percents.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {
// kColumns stands last and so equals the number of columns, 5. A column added before it needs a
// case in both data and headerData, or it shows blank.
enum Column { kFrom, kTo, kSmith, kFee, kPercent, kColumns };
}  // namespace

FoundScheduleModel::FoundScheduleModel(QObject* parent) : QAbstractTableModel(parent) {}

// The reset makes views drop their old indexes, which could point past the end of a shorter
// advice.
void FoundScheduleModel::SetAdvice(std::vector<calc::AdvisedRepairs> advice) {
  beginResetModel();
  advice_ = std::move(advice);
  endResetModel();
}

int FoundScheduleModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(advice_.size());
}

int FoundScheduleModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

// checkIndex keeps the subscript below in range.
QVariant FoundScheduleModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole) return {};
  const calc::AdvisedRepairs& advised = advice_[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
    case kFrom: return QString::number(advised.From);
    case kTo: return QString::number(advised.To);
    case kSmith: return QString::fromStdString(advised.Called);
    case kFee: return QString::number(advised.Fee);
    case kPercent: return QString::fromStdString(calc::PercentText(advised.Percent));
    default: return {};
  }
}

QVariant FoundScheduleModel::headerData(int section, Qt::Orientation orientation,
                                        int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  switch (section) {
    case kFrom: return u"Ремонты с"_s;
    case kTo: return u"по"_s;
    case kSmith: return u"Кузнец"_s;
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
