#pragma once

#include <QTableView>

class QMenu;

namespace ui {

// The result table's view: a fixed header row above five 64 px columns of 21 px rows with
// grid lines, one current cell moved by mouse and arrow keys, no editing, no range or row
// selection, a vertical scroll bar only, and Tab leaving the table.
class ResultGridView final : public QTableView {
 public:
  static constexpr int kColumnWidth = 64;
  static constexpr int kRowHeight = 21;

  explicit ResultGridView(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  // The menu a right click or the context-menu key opens; the grid does not own it.
  void SetContextMenu(QMenu* menu) { menu_ = menu; }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void KeepTopRowWhole();

  QMenu* menu_ = nullptr;
};

}  // namespace ui
