#include "minimum_search.h"

#include "cost_rules.h"
#include "errors.h"

namespace calc {

std::optional<WalkMark> MinimumSearchResult(const SmithSchedule& schedule) {
  const SearchItem& item = schedule.Item;
  WorkingValues v;
  v.StartCurrentDurability = item.CurrentDurability;
  v.StartMaxDurability = item.MaxDurability;
  v.StartCost = item.Cost;
  v.StartSellingPrice = item.SellingPrice;
  v.NewMaxDurability = item.NewMaxDurability;
  try {
    // The start state as the calculation makes it.
    v.MaxDurability = v.StartMaxDurability;
    ComputeSellingPrice(v);
    v.TotalCost = v.StartCost;
    v.TotalUses = static_cast<std::int32_t>(v.StartCurrentDurability);
    v.SellingUsed = item.SellingUsed ? 1u : 0u;
    v.RepairCount = 0;
    ComputePrimeCost(v);
    WalkMark shown{0, v.PrimeCost};
    // The ranges cover repairs 1 to M in order, one entry each, as the schedule holds them.
    for (const SmithRange& range : schedule.Ranges) {
      for (std::uint64_t n = range.From; n <= range.To; ++n) {
        const NextRepair next{{range.Percent, range.Fee},
                              rules::RestoredUses(range.Percent, v.MaxDurability)};
        if (next.restored < 1) return shown;
        ApplyRepair(v, next);
        if (v.PrimeCost > shown.PrimeCost) return shown;
        shown = {static_cast<std::uint32_t>(n), v.PrimeCost};
      }
    }
    return shown;
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace calc
