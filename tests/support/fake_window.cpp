/*
 * Gives tests an in-memory window that starts with a complete set of inputs, which a test then
 * changes where it needs to.
 */
#include "fake_window.h"

using calc::Control;

FakeWindow::FakeWindow() {
  texts = {
      {Control::StartCurrentDurabilityEnter, "80"}, {Control::StartMaxDurabilityEnter, "80"},
      {Control::StartCostEnter, "29440"},          {Control::StartSellingPriceEnter, "19136"},
      {Control::SmithFeeEnter, "11776"},           {Control::NewMaxDurabilityEnter, "80"},
      {Control::RepairsFromEnter, "1"},            {Control::RepairsToEnter, "79"},
      {Control::RepairingsAllShow, "0"},           {Control::DurabilitiesAllShow, "0"},
      {Control::PrimeCostShow, "0"},
  };
  // Runs after `texts` is filled, since it enables exactly the controls that have a text; those
  // without one follow by hand.
  for (const auto& [control, text] : texts) enabled[control] = true;
  enabled[Control::RepairPercentEnter] = true;
  enabled[Control::UseSellingLabel] = true;
  enabled[Control::UseMinimumSearch] = true;
  enabled[Control::StartCalculation] = false;
  checked = {{Control::UseSellingLabel, true}, {Control::UseMinimumSearch, true}};
}

std::vector<std::string> FakeWindow::Totals() const {
  // The order is repairs, durabilities, prime cost; at() throws if a text was removed.
  return {texts.at(Control::RepairingsAllShow), texts.at(Control::DurabilitiesAllShow),
          texts.at(Control::PrimeCostShow)};
}

void FakeWindow::WholeRangeOfANewItem(unsigned maxDurability) {
  const std::string max = std::to_string(maxDurability);
  texts[Control::StartCurrentDurabilityEnter] = max;
  texts[Control::StartMaxDurabilityEnter] = max;
  texts[Control::NewMaxDurabilityEnter] = max;
  // Reaches the maximum itself, unlike the defaults, which stop at 79 of 80.
  Range("1", max);
  checked[Control::UseMinimumSearch] = false;
}
