#pragma once

#include <QComboBox>

namespace ui {

// A drop-down list that keeps its items sorted by text and draws them itself, 13 px high:
// the background (highlighted when selected), the text 2 px in, and a focus rectangle.
class PercentList final : public QComboBox {
 public:
  static constexpr int kItemHeight = 13;

  explicit PercentList(QWidget* parent = nullptr);

  // Inserts the item at its place in the sorted order.
  void AddItem(const QString& text);
};

}  // namespace ui
