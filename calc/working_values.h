#pragma once

#include <cstdint>

namespace calc {

// The values through which the handlers pass the item's parameters and the state of the
// calculation. One set lives for the whole run; all start at zero and nothing resets them.
// Widths and signedness are part of the arithmetic: sums wrap modulo 2^32.
struct WorkingValues {
  // The item, read from the window by every add and every calculation.
  std::uint32_t StartCurrentDurability = 0;
  std::uint32_t StartMaxDurability = 0;  // also the length of the schedule
  std::int32_t StartCost = 0;
  std::int32_t StartSellingPrice = 0;
  std::uint32_t NewMaxDurability = 0;
  std::uint32_t SmithFee = 0;

  // The calculation's own state.
  std::uint32_t SellingUsed = 0;  // 1 when resale is taken into account
  std::uint32_t MaxDurability = 0;
  std::uint32_t RestoredDurability = 0;
  std::int32_t TotalCost = 0;
  std::int32_t TotalUses = 0;
  std::int32_t SellingPrice = 0;
  std::int32_t RepairCount = 0;
  std::int32_t PrimeCost = 0;
  bool CostRose = false;
  std::uint32_t RecordedRepairs = 0;
  std::int32_t RecordedUses = 0;
  std::int32_t RecordedPrimeCost = 0;

  bool operator==(const WorkingValues&) const = default;
};

}  // namespace calc
