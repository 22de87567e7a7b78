#pragma once

#include <QCheckBox>

namespace ui {

// A two-state check box with its text on the left and the box at the right edge; a click
// anywhere on it toggles it, as on Windows.
class LeftTextCheckBox final : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  QRect IndicatorRect() const;
};

}  // namespace ui
