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

  // Opens the list below the closed control, as a drop-down list does, or above it where the
  // screen ends; some styles would lay it over the control instead.
  void showPopup() override;
};

}  // namespace ui
