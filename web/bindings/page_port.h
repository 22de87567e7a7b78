#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "calc/window_port.h"

namespace web {

// The page's window as the core sees it: the texts of its fields, the states of its check
// boxes, the selected percent and the enabled states, held here and mirrored by the page.
// It starts as the desktop window's stored description. A message the core shows is kept
// for the page to show once the handler has returned.
class PagePort final : public calc::WindowPort {
 public:
  PagePort();

  std::string Text(calc::Control control) const override { return texts_[Index(control)]; }
  void SetText(calc::Control control, const std::string& text) override {
    texts_[Index(control)] = text;
  }
  bool IsEnabled(calc::Control control) const override { return enabled_[Index(control)]; }
  void SetEnabled(calc::Control control, bool on) override { enabled_[Index(control)] = on; }
  bool IsChecked(calc::Control control) const override { return checked_[Index(control)]; }
  void SetChecked(calc::Control control, bool on) { checked_[Index(control)] = on; }
  int SelectedIndex(calc::Control) const override { return percentIndex_; }
  void SetSelectedIndex(calc::Control, int index) override { percentIndex_ = index; }
  void ShowMessage(const std::string& text) override { messages_.push_back(text); }

  // The messages shown since the last call, oldest first.
  std::vector<std::string> TakeMessages() { return std::exchange(messages_, {}); }

 private:
  static std::size_t Index(calc::Control control) { return static_cast<std::size_t>(control); }

  std::array<std::string, calc::kControlCount> texts_;
  std::array<bool, calc::kControlCount> enabled_{};
  std::array<bool, calc::kControlCount> checked_{};
  int percentIndex_ = 5;  // "60%"
  std::vector<std::string> messages_;
};

inline PagePort::PagePort() {
  using calc::Control;
  const std::pair<Control, const char*> texts[] = {
      {Control::StartCurrentDurabilityEnter, "80"}, {Control::StartMaxDurabilityEnter, "80"},
      {Control::StartCostEnter, "29440"},          {Control::StartSellingPriceEnter, "19136"},
      {Control::SmithFeeEnter, "11776"},           {Control::NewMaxDurabilityEnter, "80"},
      {Control::RepairsFromEnter, "1"},            {Control::RepairsToEnter, "79"},
      {Control::RepairingsAllShow, "0"},           {Control::DurabilitiesAllShow, "0"},
      {Control::PrimeCostShow, "0"},
  };
  for (const auto& [control, text] : texts) texts_[Index(control)] = text;
  enabled_.fill(true);
  enabled_[Index(Control::StartCalculation)] = false;
  checked_[Index(Control::UseSellingLabel)] = true;
  checked_[Index(Control::UseMinimumSearch)] = true;
}

}  // namespace web
