#pragma once

#include <cstdint>

namespace calc {

// An item as the user describes it: what any part of the program calculates with. Widths and
// signedness are those of the working values: a negative text gives 2^32 plus its value in an
// unsigned one.
struct Item {
  std::uint32_t CurrentDurability = 0;
  std::uint32_t MaxDurability = 0;
  std::int32_t Cost = 0;
  std::int32_t SellingPrice = 0;  // what a shop pays for a new item of its kind
  std::uint32_t NewMaxDurability = 0;

  bool operator==(const Item&) const = default;
};

// How an item is calculated: the two check boxes "Учесть продажу" and "Искать минимум".
struct Options {
  bool WithResale = true;     // the resale value is taken off the money spent
  bool MinimumSearch = true;  // the walk stops at the first repair that raises the cost

  bool operator==(const Options&) const = default;
};

}  // namespace calc
