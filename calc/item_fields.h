#pragma once

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "errors.h"
#include "item.h"
#include "percents.h"
#include "working_values.h"

namespace calc {

// The texts of the item's fields as a front end holds them, in UTF-8; none for a text the front
// end could not get (no memory for it), which reads as "Out of memory". The defaults are the
// stored window's.
using FieldText = std::optional<std::string>;

struct ItemTexts {
  FieldText CurrentDurability = "80";
  FieldText MaxDurability = "80";
  FieldText Cost = "29440";
  FieldText SellingPrice = "19136";
  FieldText NewMaxDurability = "80";

  bool operator==(const ItemTexts&) const = default;
};

// The smith's fields: the fee, the percent chosen in the list (PercentAt of its index) and the
// range of repair numbers.
struct RangeTexts {
  FieldText Fee = "11776";
  std::uint32_t Percent = PercentAt(kDefaultPercentIndex);
  FieldText From = "1";
  FieldText To = "79";

  bool operator==(const RangeTexts&) const = default;
};

// How adding repairs reads and checks the item and a range of repair numbers. The smith search
// and the hand-over of its schedule read their item the same way, so all accept and reject the
// same texts.

// The text itself; OutOfMemoryError for none.
const std::string& TextOf(const FieldText& text);
// The 32 bits of a text as the add stores them: a negative text gives 2^32 plus its value.
// Throws ConvertError, or OutOfMemoryError for none.
std::uint32_t TextBits(const FieldText& text);

// Reads the item's fields into v in the add's order, each value stored at once, so that a
// failing field leaves those before it read. With `fee` also the smith's fee, read where
// the add reads it, between the resale price and the new item's maximum durability.
void ReadItemFields(const ItemTexts& texts, WorkingValues& v, const FieldText* fee = nullptr);

// The item in the values' start fields.
inline Item ItemOf(const WorkingValues& v) {
  return {v.StartCurrentDurability, v.StartMaxDurability, v.StartCost, v.StartSellingPrice,
          v.NewMaxDurability};
}

// Runs `read` under the add's reading guard: false when a text did not convert or memory for
// it ran out, which the add answers with messages::kBadNumbers.
template <typename Read>
bool ReadUnderGuard(Read&& read) {
  try {
    read();
    return true;
  } catch (const Error&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// The add's checks, on unsigned values. The first and the last show kStartAboveMax, the
// range check kBadRange.
inline bool CurrentAboveMax(const WorkingValues& v) {
  return v.StartMaxDurability < v.StartCurrentDurability;
}
inline bool MaxAboveNew(const WorkingValues& v) {
  return v.StartMaxDurability > v.NewMaxDurability;
}
// Accepts exactly 1 <= from <= to <= maxDurability.
inline bool BadRange(std::uint32_t from, std::uint32_t to, std::uint32_t maxDurability) {
  return to < from || from == 0 || to == 0 || to > maxDurability;
}

}  // namespace calc
