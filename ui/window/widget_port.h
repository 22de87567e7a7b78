#pragma once

#include <array>

#include "calc/window_port.h"

class QWidget;

namespace ui {

// The core's view of the window: each control it names is one of the window's widgets.
class WidgetPort final : public calc::WindowPort {
 public:
  explicit WidgetPort(QWidget* window) : window_(window) {}

  void Bind(calc::Control control, QWidget* widget);

  std::string Text(calc::Control control) const override;
  void SetText(calc::Control control, const std::string& text) override;
  bool IsEnabled(calc::Control control) const override;
  void SetEnabled(calc::Control control, bool enabled) override;
  bool IsChecked(calc::Control control) const override;
  int SelectedIndex(calc::Control control) const override;
  void SetSelectedIndex(calc::Control control, int index) override;
  void ShowMessage(const std::string& text) override;

 private:
  QWidget* Widget(calc::Control control) const;

  QWidget* window_;
  std::array<QWidget*, calc::kControlCount> widgets_{};
};

}  // namespace ui
