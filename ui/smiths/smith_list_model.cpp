/*
 * Edits the session's list of smiths in place and keeps views, listener and history in step with
 * it. Append, Remove, ReplaceAll and setData each build an edit and pass it to Edited, which
 * applies it through Make, tells the listener and records it. Undo and Redo take an edit from the
 * history, fit it to the present rows and go through Make and the listener, but record nothing
 * new. Reset goes round all of this and swaps the rows under a model reset.
 */
#include "smith_list_model.h"

#include "calc/percents.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {

// Runs of neighbouring positions, each as its first and last.
std::vector<std::pair<std::size_t, std::size_t>> Runs(
    const std::vector<std::pair<std::size_t, calc::SmithRow>>& rows) {
  // Expects ascending positions: 2, 3, 4, 7 give the runs (2, 4) and (7, 7).
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (const auto& [at, row] : rows) {
    if (!runs.empty() && runs.back().second + 1 == at) {
      runs.back().second = at;
    } else {
      runs.emplace_back(at, at);
    }
  }
  return runs;
}

// More runs than this and the views are told the list was reset: cheaper than a signal each.
constexpr std::size_t kMostRuns = 32;

}  // namespace

// The rows are held by reference, so their owner must outlive the model.
SmithListModel::SmithListModel(std::vector<calc::SmithRow>& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {}

// Picks the mildest signal that fits the edit: dataChanged for one changed row, row removals and
// insertions for a few runs, a reset for many. The first two let views keep their current cell and
// scroll position where the rows survive.
void SmithListModel::Make(const calc::SmithListEdit& edit) {
  if (edit.ChangesOneRow()) {
    const int row = static_cast<int>(edit.Removed[0].first);
    calc::ApplyEdit(rows_, edit);
    // The edit holds whole rows and not the cell that changed, so the signal covers every column.
    Q_EMIT dataChanged(index(row, 0), index(row, kColumns - 1), {Qt::DisplayRole, Qt::EditRole});
    return;
  }
  const auto out = Runs(edit.Removed);
  const auto in = Runs(edit.Inserted);
  // Removing every other row of 80 makes 40 runs and a reset; removing 80 neighbouring rows makes
  // one run.
  if (out.size() + in.size() > kMostRuns) {
    beginResetModel();
    calc::ApplyEdit(rows_, edit);
    endResetModel();
    return;
  }
  // From the bottom, so that the rows above keep their numbers; then in from the top, each
  // position counted in the list as it will be.
  for (auto run = out.crbegin(); run != out.crend(); ++run) {
    // beginRemoveRows takes an inclusive last row, erase an exclusive end, hence the + 1 below:
    // the run (2, 4) erases [2, 5).
    beginRemoveRows({}, static_cast<int>(run->first), static_cast<int>(run->second));
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(run->first),
                rows_.begin() + static_cast<std::ptrdiff_t>(run->second) + 1);
    endRemoveRows();
  }
  // Carries on from run to run, so Inserted is walked once. With positions 1, 2, 6 the first run
  // takes two rows and the second one; by then rows 1 and 2 are in, and 6 counts them.
  std::size_t next = 0;
  for (const auto& [first, last] : in) {
    beginInsertRows({}, static_cast<int>(first), static_cast<int>(last));
    std::vector<calc::SmithRow> put;
    for (; next < edit.Inserted.size() && edit.Inserted[next].first <= last; ++next) {
      put.push_back(edit.Inserted[next].second);
    }
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(first), put.begin(), put.end());
    endInsertRows();
  }
}

// The listener is called after Make and so finds the new rows in place. Recording comes last
// because it moves the edit away.
void SmithListModel::Edited(calc::SmithListEdit edit) {
  if (edit.Empty()) return;
  Make(edit);
  if (edited_) edited_(edit);
  history_.Record(std::move(edit));
}

int SmithListModel::Append(const calc::SmithRow& row) {
  // The size before the edit is the index the new row will get.
  const int at = static_cast<int>(rows_.size());
  Edited(calc::AppendEdit(rows_, row));
  return at;
}

void SmithListModel::Remove(std::span<const std::size_t> rows) {
  Edited(calc::RemoveEdit(rows_, rows));
}

void SmithListModel::ReplaceAll(std::vector<calc::SmithRow> rows) {
  Edited(calc::ReplaceEdit(rows_, std::move(rows)));
}

// Reset may have replaced the rows since the edit was recorded, so it is rebased before it is
// applied. The listener hears of it like any other change, which is how an undo gets saved too.
// The edit returned is the rebased one, with positions that fit the present list.
std::optional<calc::SmithListEdit> SmithListModel::Undo() {
  std::optional<calc::SmithListEdit> undo = history_.Undo();
  if (!undo) return std::nullopt;
  calc::SmithListEdit edit = calc::RebaseEdit(*undo, rows_);
  Make(edit);
  if (edited_) edited_(edit);
  return edit;
}

std::optional<calc::SmithListEdit> SmithListModel::Redo() {
  std::optional<calc::SmithListEdit> redo = history_.Redo();
  if (!redo) return std::nullopt;
  calc::SmithListEdit edit = calc::RebaseEdit(*redo, rows_);
  Make(edit);
  if (edited_) edited_(edit);
  return edit;
}

// The listener is not called: these rows come from the store, and reporting them would queue them
// to be saved again.
void SmithListModel::Reset(std::vector<calc::SmithRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int SmithListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SmithListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant SmithListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  // Both roles give the same text, so an editor opens on what the cell shows.
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const calc::SmithRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
    case kName: return QString::fromStdString(row.Name);
    case kFee: return QString::fromStdString(row.Fee);
    case kPercent: return QString::fromStdString(calc::PercentText(row.Percent));
    case kFrom: return QString::fromStdString(row.From);
    case kTo: return QString::fromStdString(row.To);
    default: return {};
  }
}

bool SmithListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole) return false;
  const auto at = static_cast<std::size_t>(index.row());
  // Works on a copy, so a refused value leaves the list untouched and ChangeEdit can still see the
  // old row.
  calc::SmithRow row = rows_[at];
  const std::string text = value.toString().toStdString();
  switch (index.column()) {
    case kName: row.Name = text; break;
    case kFee: row.Fee = text; break;
    case kPercent: {
      const std::uint32_t percent = calc::PercentOfText(text);
      // A result of 0 means no usable percent: the cell keeps its old value.
      if (percent == 0) return false;
      row.Percent = percent;
      break;
    }
    case kFrom: row.From = text; break;
    case kTo: row.To = text; break;
    default: return false;
  }
  // An editor closed on the text it opened with changes nothing.
  Edited(calc::ChangeEdit(rows_, at, std::move(row)));
  return true;
}

QVariant SmithListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  // The check guards the cast below, which also needs Column and calc::SmithColumn to keep the
  // same order.
  if (section < 0 || section >= kColumns) return {};
  return QString::fromUtf8(calc::SmithColumnTitle(static_cast<calc::SmithColumn>(section)));
}

Qt::ItemFlags SmithListModel::flags(const QModelIndex& index) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

}  // namespace ui
