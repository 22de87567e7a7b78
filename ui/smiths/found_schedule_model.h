#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "calc/smith_verdict.h"

namespace ui {

// The advice of the schedule found, read-only, one row per stretch of repairs at one smith up to
// the answer's repairs: "Ремонты с", "по", "Кузнец", "За ремонт", "%Ремонта". The repairs after
// them, which the schedule handed over still covers, are not advice: the verdict's line says
// who fills them. A schedule that changes smiths at every repair has thousands of stretches, so
// cells are formatted only when a view asks for them.
class FoundScheduleModel final : public QAbstractTableModel {
 public:
  explicit FoundScheduleModel(QObject* parent = nullptr);

  void SetAdvice(std::vector<calc::AdvisedRepairs> advice);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::vector<calc::AdvisedRepairs> advice_;
};

}  // namespace ui
