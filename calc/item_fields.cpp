/*
 * Reads the item's fields through StrToInt and passes them on as raw 32 bits, so "-1" becomes
 * 4294967295 in an unsigned durability but is -1 again once cast for the signed cost or price.
 */
#include "item_fields.h"

#include "convert.h"

namespace calc {

std::uint32_t TextBits(std::string_view text) {
  return static_cast<std::uint32_t>(StrToInt(text));
}

void ReadItemFields(const WindowPort& window, WorkingValues& v, bool withFee) {
  const auto read = [&window](Control control) { return TextBits(window.Text(control)); };
  v.StartCurrentDurability = read(Control::StartCurrentDurabilityEnter);
  v.StartMaxDurability = read(Control::StartMaxDurabilityEnter);
  v.StartCost = static_cast<std::int32_t>(read(Control::StartCostEnter));
  v.StartSellingPrice = static_cast<std::int32_t>(read(Control::StartSellingPriceEnter));
  if (withFee) v.SmithFee = read(Control::SmithFeeEnter);
  v.NewMaxDurability = read(Control::NewMaxDurabilityEnter);
}

}  // namespace calc
