#pragma once

#include <map>
#include <string>

#include "calc/window_port.h"

// The window as the core sees it, with the stored defaults, for driving the core alone.
class BenchWindow final : public calc::WindowPort {
 public:
  explicit BenchWindow(unsigned maxDurability);

  std::string Text(calc::Control control) const override { return texts.at(control); }
  void SetText(calc::Control control, const std::string& text) override { texts[control] = text; }
  bool IsEnabled(calc::Control control) const override { return enabled.at(control); }
  void SetEnabled(calc::Control control, bool on) override { enabled[control] = on; }
  bool IsChecked(calc::Control control) const override { return checked.at(control); }
  int SelectedIndex(calc::Control) const override { return 5; }
  void ShowMessage(const std::string& text) override { lastMessage = text; }

  void Range(const std::string& from, const std::string& to) {
    texts[calc::Control::RepairsFromEnter] = from;
    texts[calc::Control::RepairsToEnter] = to;
  }

  std::map<calc::Control, std::string> texts;
  std::map<calc::Control, bool> enabled;
  std::map<calc::Control, bool> checked;
  std::string lastMessage;
};
