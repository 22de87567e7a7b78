#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "calc/smith_list.h"

namespace ui {

// The list of smiths the player knows, as the window "Подбор кузнецов" edits it: one row
// per smith, columns "За ремонт", "%Ремонта", "Ремонты с" and "по". Every cell is edited
// as text; the percent as the main window's list writes it ("60%").
class SmithListModel final : public QAbstractTableModel {
 public:
  enum Column { kFee, kPercent, kFrom, kTo, kColumns };

  explicit SmithListModel(QObject* parent = nullptr);

  const std::vector<calc::SmithRow>& Rows() const { return rows_; }
  void SetRows(std::vector<calc::SmithRow> rows);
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
  std::vector<calc::SmithRow> rows_;
};

// "60%" for 60, as the main window's percent list shows it; the empty text for a percent
// it does not offer.
QString PercentText(std::uint32_t percent);
// 60 for "60%"; 0 for a text that is not one of the list's.
std::uint32_t PercentOfText(const QString& text);

}  // namespace ui
