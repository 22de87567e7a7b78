#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calc/window_port.h"

// A window as the core sees it, for the core's tests and benchmarks: it holds the stored
// defaults of the real one, and records the messages shown and the order in which enabled
// states were set.
class FakeWindow final : public calc::WindowPort {
 public:
  FakeWindow();

  std::string Text(calc::Control control) const override { return texts.at(control); }
  void SetText(calc::Control control, const std::string& text) override { texts[control] = text; }
  bool IsEnabled(calc::Control control) const override { return enabled.at(control); }
  void SetEnabled(calc::Control control, bool on) override {
    enabled[control] = on;
    enableLog.emplace_back(control, on);
  }
  bool IsChecked(calc::Control control) const override { return checked.at(control); }
  int SelectedIndex(calc::Control) const override { return percentIndex; }
  void SetSelectedIndex(calc::Control, int index) override { percentIndex = index; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }

  // Sets the range fields and the percent ("10%" ... "90%" is index 0 ... 8) in one go.
  void Range(const std::string& from, const std::string& to) {
    texts[calc::Control::RepairsFromEnter] = from;
    texts[calc::Control::RepairsToEnter] = to;
  }
  void Percent(int percent) { percentIndex = percent / 10 - 1; }
  // A new item of this maximum durability with every repair in one range, minimum search
  // off, so that a calculation walks and writes every row.
  void WholeRangeOfANewItem(unsigned maxDurability);
  std::vector<std::string> Totals() const;

  std::map<calc::Control, std::string> texts;
  std::map<calc::Control, bool> enabled;
  std::map<calc::Control, bool> checked;
  int percentIndex = 5;
  std::vector<std::string> messages;
  std::vector<std::pair<calc::Control, bool>> enableLog;
};
