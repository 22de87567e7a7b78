#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "calc/smith_list.h"

namespace ui {

// The list of smiths the player knows, the session's, as the window "Подбор кузнецов" edits
// it: one row per smith, columns "За ремонт", "%Ремонта", "Ремонты с" and "по". Every cell
// is edited as text; the percent as the main window's list writes it ("60%"). The list
// changes only through the model while the model lives.
class SmithListModel final : public QAbstractTableModel {
 public:
  enum Column { kFee, kPercent, kFrom, kTo, kColumns };

  explicit SmithListModel(std::vector<calc::SmithRow>& rows, QObject* parent = nullptr);

  const std::vector<calc::SmithRow>& Rows() const { return rows_; }
  // Appends a row; returns its index.
  int Append(const calc::SmithRow& row);
  void Remove(int first, int last);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::vector<calc::SmithRow>& rows_;
};

}  // namespace ui
