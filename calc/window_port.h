#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace calc {

// The controls the core reads and writes, named as in the window.
enum class Control : std::uint8_t {
  StartCurrentDurabilityEnter,
  StartMaxDurabilityEnter,
  StartCostEnter,
  StartSellingPriceEnter,
  SmithFeeEnter,
  NewMaxDurabilityEnter,
  RepairsFromEnter,
  RepairsToEnter,
  RepairPercentEnter,
  UseSellingLabel,
  UseMinimumSearch,
  StartCalculation,
  RepairingsAllShow,
  DurabilitiesAllShow,
  PrimeCostShow,
  Count,  // not a control: how many there are, so it stays last
};

inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::Count);

// All the core needs of the window. Texts are UTF-8.
class WindowPort {
 public:
  virtual std::string Text(Control control) const = 0;
  virtual void SetText(Control control, const std::string& text) = 0;
  virtual bool IsEnabled(Control control) const = 0;
  virtual void SetEnabled(Control control, bool enabled) = 0;
  virtual bool IsChecked(Control control) const = 0;
  // The 0-based index of the selected item of a list, or -1 when none is selected.
  virtual int SelectedIndex(Control control) const = 0;
  virtual void SetSelectedIndex(Control control, int index) = 0;
  // Shows a message and returns once the user has closed it.
  virtual void ShowMessage(const std::string& text) = 0;

 protected:
  ~WindowPort() = default;
};

}  // namespace calc
