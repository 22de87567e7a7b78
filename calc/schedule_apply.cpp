#include "calculator.h"
#include "convert.h"
#include "item_fields.h"
#include "messages.h"
#include "smith_search.h"

namespace calc {

// Clear all, then one add per range, without a handler call per range: the item is read and
// compared once, and each range goes through the add's own per-range loop. A schedule fits
// only the item it was found for, so another item gets the message asking for a new search.
std::string Calculator::ApplySmithSchedule(WindowPort& window, const SmithSchedule& schedule) {
  WorkingValues item;
  const bool read = ReadUnderGuard([&] { ReadItemFields(window, item, /*withFee=*/false); });
  const SearchItem now{item.StartCurrentDurability, item.StartMaxDurability, item.StartCost,
                       item.StartSellingPrice,      item.NewMaxDurability,
                       window.IsChecked(Control::UseSellingLabel)};
  if (!read || now != schedule.Item) return messages::kItemChangedSinceSearch;

  ResultTable::Batch batch(table_);
  ClearResultClick(window);
  if (schedule.Ranges.empty()) return {};

  // What the adds would have stored: the item, and the fee of the last range.
  const SmithRange& last = schedule.Ranges.back();
  WorkingValues& v = values_;
  v.StartCurrentDurability = item.StartCurrentDurability;
  v.StartMaxDurability = item.StartMaxDurability;
  v.StartCost = item.StartCost;
  v.StartSellingPrice = item.StartSellingPrice;
  v.NewMaxDurability = item.NewMaxDurability;
  v.SmithFee = last.Fee;

  // Short of memory, it stops here as cleared.
  TakeRoomForAdd(window);
  LockItemAndStartSchedule(window);
  for (const SmithRange& range : schedule.Ranges) {
    WriteRepairs(range.From, range.To, range.Percent, range.Fee);
  }

  // The fields show the last range as it was added; the fee in a form that converts back to
  // the same bits (a fee of 2^31 or more as its negative text).
  window.SetText(Control::SmithFeeEnter, IntToStr(static_cast<std::int32_t>(last.Fee)));
  window.SetSelectedIndex(Control::RepairPercentEnter, static_cast<int>(last.Percent / 10) - 1);
  window.SetText(Control::RepairsFromEnter, UIntToStr(last.From));
  window.SetText(Control::RepairsToEnter, UIntToStr(last.To));
  return {};
}

}  // namespace calc
