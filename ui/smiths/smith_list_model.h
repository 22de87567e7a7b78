#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "calc/smith_list.h"
#include "calc/smith_list_edits.h"

namespace ui {

// The list of smiths the player knows, the session's, as the window "Подбор кузнецов" edits
// it: one row per smith, columns "Имя", "За ремонт", "%Ремонта", "Ремонты с" and "по". Every
// cell is edited as text; the percent as the main window's list writes it ("60%"). The list
// changes only through the model while the model lives, each change one calc::SmithListEdit:
// recorded for Undo and Redo, and handed to OnEdited (the window saves it).
class SmithListModel final : public QAbstractTableModel {
 public:
  enum Column { kName, kFee, kPercent, kFrom, kTo, kColumns };

  explicit SmithListModel(std::vector<calc::SmithRow>& rows, QObject* parent = nullptr);

  const std::vector<calc::SmithRow>& Rows() const { return rows_; }
  // Called after each change with the edit it made.
  void OnEdited(std::function<void(const calc::SmithListEdit&)> edited) {
    edited_ = std::move(edited);
  }

  // Appends a row; returns its index.
  int Append(const calc::SmithRow& row);
  // Removes the rows at these positions, exactly those.
  void Remove(std::span<const std::size_t> rows);
  // Puts these rows in place of the list, as one change ("Импорт").
  void ReplaceAll(std::vector<calc::SmithRow> rows);
  // Undoes the last change, or makes the last undone one again; the edit made, if any.
  std::optional<calc::SmithListEdit> Undo();
  std::optional<calc::SmithListEdit> Redo();
  // The list as the store gives it (at start, or joined with another program's changes):
  // shown as it is, not a change of its own; what can be undone stays.
  void Reset(std::vector<calc::SmithRow> rows);
  // Forgets what can be undone (another store).
  void ForgetHistory() { history_.Clear(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  // Makes an edit made for the list as it is, telling the views.
  void Make(const calc::SmithListEdit& edit);
  void Edited(calc::SmithListEdit edit);

  std::vector<calc::SmithRow>& rows_;
  calc::SmithListHistory history_;
  std::function<void(const calc::SmithListEdit&)> edited_;
};

}  // namespace ui
