#include <algorithm>

#include "calculator.h"
#include "convert.h"
#include "errors.h"
#include "messages.h"

namespace calc {
namespace {

// The exact quotient truncated toward zero; a zero divisor gives no value.
std::int64_t Quotient(std::int64_t dividend, std::int64_t divisor) {
  if (divisor == 0) {
    if (dividend == 0) throw InvalidOpError();
    throw ZeroDivideError();
  }
  return dividend / divisor;
}

// Uses that a repair at this percent restores: the product keeps its low 32 bits.
std::uint32_t RestoredUses(std::uint32_t percent, std::uint32_t maxDurability) {
  return (percent * maxDurability) / 100u;
}

std::int32_t Wrap(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

// Cost of one use: (money spent, less the resale value when resale counts) / uses, truncated,
// and one more, always.
void Calculator::ComputePrimeCost() {
  WorkingValues& v = values_;
  const std::int64_t spent =
      std::int64_t{v.TotalCost} - std::int64_t{v.SellingUsed} * std::int64_t{v.SellingPrice};
  const auto quotient = static_cast<std::uint32_t>(Quotient(spent, v.TotalUses));
  v.PrimeCost = static_cast<std::int32_t>(quotient + 1u);
}

// The resale value follows the remaining maximum durability as a share of a new item's,
// and never drops below a quarter of a new item's price.
void Calculator::ComputeSellingPrice() {
  WorkingValues& v = values_;
  const std::int64_t scaled =
      Quotient(std::int64_t{v.StartSellingPrice} * std::int64_t{v.MaxDurability},
               std::int64_t{v.NewMaxDurability});
  const std::int64_t floor = v.StartSellingPrice / 4;
  v.SellingPrice = Wrap(std::max(scaled, floor));
}

void Calculator::RecordCurrentState() {
  WorkingValues& v = values_;
  v.RecordedPrimeCost = v.PrimeCost;
  v.RecordedUses = v.TotalUses;
  v.RecordedRepairs = static_cast<std::uint32_t>(v.RepairCount);
  const auto row = static_cast<std::int32_t>(v.RecordedRepairs + 1);
  table_.SetSigned(1, row, v.RecordedUses);
  table_.SetSigned(2, row, v.RecordedPrimeCost);
}

void Calculator::StartCalculationClick(WindowPort& window) {
  ResultTable::Batch batch(table_);
  WorkingValues& v = values_;

  // Every repair number of the schedule must have been added: row n + 1 holds n.
  missingRepairRow_.reset();
  for (std::uint64_t row = 1; row <= v.StartMaxDurability; ++row) {
    if (row > INT32_MAX || table_.IsCellEmpty(0, static_cast<std::int32_t>(row))) {
      if (row <= INT32_MAX) missingRepairRow_ = static_cast<std::int32_t>(row);
      window.ShowMessage(messages::kUnspecifiedRepairs);
      return;
    }
  }

  const auto read = [&window](Control control) { return StrToInt(window.Text(control)); };
  v.StartCurrentDurability = static_cast<std::uint32_t>(read(Control::StartCurrentDurabilityEnter));
  v.StartMaxDurability = static_cast<std::uint32_t>(read(Control::StartMaxDurabilityEnter));
  v.StartCost = read(Control::StartCostEnter);
  v.StartSellingPrice = read(Control::StartSellingPriceEnter);
  v.NewMaxDurability = static_cast<std::uint32_t>(read(Control::NewMaxDurabilityEnter));

  // The start state; its resale value already follows the item's wear.
  v.MaxDurability = v.StartMaxDurability;
  ComputeSellingPrice();
  v.TotalCost = v.StartCost;
  v.TotalUses = static_cast<std::int32_t>(v.StartCurrentDurability);
  v.SellingUsed = window.IsChecked(Control::UseSellingLabel) ? 1u : 0u;
  v.CostRose = false;
  v.RepairCount = 0;
  ComputePrimeCost();

  const auto stopsAtRise = [&] {
    return v.CostRose && window.IsChecked(Control::UseMinimumSearch);
  };
  for (;;) {
    if (stopsAtRise()) break;
    // The repair done after k repairs is repair number k + 1, with entry k. An entry past
    // the schedule (never reached with a schedule sized by an add) ends the walk.
    const auto index = static_cast<std::uint32_t>(v.RepairCount);
    if (index >= static_cast<std::uint32_t>(repairs_.Length())) break;
    const RepairStep step = repairs_[index];
    const std::uint32_t restored = RestoredUses(step.Percent, v.MaxDurability);
    if (restored < 1) break;

    RecordCurrentState();
    v.TotalCost = Wrap(std::int64_t{v.TotalCost} + step.Fee);
    v.RestoredDurability = restored;
    v.TotalUses = Wrap(std::int64_t{v.RecordedUses} + v.RestoredDurability);
    v.MaxDurability -= 1;
    ComputeSellingPrice();
    v.RepairCount = static_cast<std::int32_t>(v.RecordedRepairs + 1);
    ComputePrimeCost();
    v.CostRose = v.PrimeCost > v.RecordedPrimeCost;
  }
  // A state that rose is neither written nor shown; otherwise the last state reached is.
  if (!stopsAtRise()) RecordCurrentState();

  window.SetText(Control::RepairingsAllShow, UIntToStr(v.RecordedRepairs));
  window.SetText(Control::DurabilitiesAllShow, IntToStr(v.RecordedUses));
  window.SetText(Control::PrimeCostShow, IntToStr(v.RecordedPrimeCost));

  // The table shows exactly this run's result: nothing of an earlier run stays below it,
  // and every row of it is visible.
  const auto firstAfter = static_cast<std::int64_t>(v.RecordedRepairs) + 2;
  if (firstAfter <= v.StartMaxDurability) {
    table_.ClearCells(1, 2, static_cast<std::int32_t>(firstAfter),
                      static_cast<std::int32_t>(v.StartMaxDurability));
  }
  table_.SetRowCount(static_cast<std::int32_t>(firstAfter));
}

}  // namespace calc
