#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "calc/smith_search.h"

namespace ui {

// The schedule the search found, read-only, one row per range: "Ремонты с", "по",
// "За ремонт", "%Ремонта". A schedule that changes smiths at every repair has a million
// ranges, so cells are formatted only when a view asks for them.
class FoundScheduleModel final : public QAbstractTableModel {
 public:
  explicit FoundScheduleModel(QObject* parent = nullptr);

  void SetRanges(std::vector<calc::RepairRange> ranges);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::vector<calc::RepairRange> ranges_;
};

}  // namespace ui
