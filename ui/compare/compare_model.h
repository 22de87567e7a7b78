#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <vector>

#include "calc/item_comparison.h"

namespace ui {

// The compared items, read-only, ranked cheapest first: "№" (the item's number), "Предмет"
// (its name, with its colour on the chart), "Цена боя", "Ремонтов", "Боев" and "Потрачено" (the
// money spent by then). A row without figures shows why in "Цена боя".
class CompareModel final : public QAbstractTableModel {
 public:
  enum Column { kNumber, kName, kCost, kRepairs, kUses, kSpent, kColumns };

  explicit CompareModel(QObject* parent = nullptr);

  // The comparison's rows as they are now ranked; the comparison must outlive the model's use.
  void SetComparison(const calc::Comparison* comparison);
  // The item of a row, or null.
  const calc::ComparedItem* ItemAt(int row) const;
  int RowOf(std::size_t number) const;

  // The chart's colour of an item, by its number.
  static QColor ColourOf(std::size_t number);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::vector<const calc::ComparedItem*> rows_;
};

}  // namespace ui
