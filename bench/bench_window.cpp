#include "bench_window.h"

using calc::Control;

// An item of the given maximum durability, new, with every repair in one range; minimum
// search off, so that a calculation walks and writes every row.
BenchWindow::BenchWindow(unsigned maxDurability) {
  const std::string max = std::to_string(maxDurability);
  texts = {
      {Control::StartCurrentDurabilityEnter, max}, {Control::StartMaxDurabilityEnter, max},
      {Control::StartCostEnter, "29440"},         {Control::StartSellingPriceEnter, "19136"},
      {Control::SmithFeeEnter, "11776"},          {Control::NewMaxDurabilityEnter, max},
      {Control::RepairsFromEnter, "1"},           {Control::RepairsToEnter, max},
      {Control::RepairingsAllShow, "0"},          {Control::DurabilitiesAllShow, "0"},
      {Control::PrimeCostShow, "0"},
  };
  for (const auto& [control, text] : texts) enabled[control] = true;
  for (const Control control : {Control::RepairPercentEnter, Control::UseSellingLabel,
                                Control::UseMinimumSearch}) {
    enabled[control] = true;
  }
  enabled[Control::StartCalculation] = false;
  checked = {{Control::UseSellingLabel, true}, {Control::UseMinimumSearch, false}};
}
