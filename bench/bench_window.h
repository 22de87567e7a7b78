/*
 * Answers the core from plain maps instead of widgets: texts, enabled flags and the index it sets
 * are what it reads back later.
 */
#pragma once

#include <map>
#include <string>

#include "calc/window_port.h"

// The window as the core sees it, with the stored defaults, for driving the core alone.
class BenchWindow final : public calc::WindowPort {
 public:
  explicit BenchWindow(unsigned maxDurability);

  // A control with no entry makes at() throw std::out_of_range, here and in IsEnabled and
  // IsChecked; the setters add a missing entry.
  std::string Text(calc::Control control) const override { return texts.at(control); }
  void SetText(calc::Control control, const std::string& text) override { texts[control] = text; }
  bool IsEnabled(calc::Control control) const override { return enabled.at(control); }
  void SetEnabled(calc::Control control, bool on) override { enabled[control] = on; }
  bool IsChecked(calc::Control control) const override { return checked.at(control); }
  // One index serves every control, so the argument is ignored.
  int SelectedIndex(calc::Control) const override { return percentIndex; }
  void SetSelectedIndex(calc::Control, int index) override { percentIndex = index; }
  void ShowMessage(const std::string& text) override { lastMessage = text; }

  std::map<calc::Control, std::string> texts;
  std::map<calc::Control, bool> enabled;
  std::map<calc::Control, bool> checked;
  int percentIndex = 5;
  // Each message replaces the one before.
  std::string lastMessage;
};
