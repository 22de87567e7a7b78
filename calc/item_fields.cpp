/*
 * Turns the texts of the item's fields into 32-bit working values. Signed and unsigned fields
 * share one conversion of bits, so "-1" becomes -1 in the cost but 4294967295 in a durability.
 */
#include "item_fields.h"

#include "convert.h"

namespace calc {

const std::string& TextOf(const FieldText& text) {
  if (!text) throw OutOfMemoryError();
  return *text;
}

std::uint32_t TextBits(const FieldText& text) {
  return static_cast<std::uint32_t>(StrToInt(TextOf(text)));
}

void ReadItemFields(const ItemTexts& texts, WorkingValues& v, const FieldText* fee) {
  v.StartCurrentDurability = TextBits(texts.CurrentDurability);
  v.StartMaxDurability = TextBits(texts.MaxDurability);
  v.StartCost = static_cast<std::int32_t>(TextBits(texts.Cost));
  v.StartSellingPrice = static_cast<std::int32_t>(TextBits(texts.SellingPrice));
  if (fee != nullptr) v.SmithFee = TextBits(*fee);
  v.NewMaxDurability = TextBits(texts.NewMaxDurability);
}

}  // namespace calc
