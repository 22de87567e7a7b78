#pragma once

#include <cstdint>
#include <new>
#include <string_view>

#include "errors.h"
#include "window_port.h"
#include "working_values.h"

namespace calc {

// How adding repairs reads and checks the item and a range of repair numbers. The smith search
// reads its item and its list the same way, so both accept and reject the same texts.

// The 32 bits of a text as the add stores them: a negative text gives 2^32 plus its value.
// Throws ConvertError.
std::uint32_t TextBits(std::string_view text);

// Reads the item's fields into v in the add's order, each value stored at once, so that a
// failing field leaves those before it read. With `withFee` also the smith's fee, read where
// the add reads it, between the resale price and the new item's maximum durability.
void ReadItemFields(const WindowPort& window, WorkingValues& v, bool withFee);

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
