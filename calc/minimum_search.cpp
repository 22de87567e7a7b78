#include "minimum_search.h"

#include "calculation.h"
#include "errors.h"

namespace calc {

std::optional<WalkMark> MinimumSearchResult(const SmithSchedule& schedule) {
  try {
    const Schedule repairs(static_cast<std::int32_t>(schedule.Item.MaxDurability),
                           schedule.Ranges);
    const Totals shown =
        CalculateTotals(schedule.Item, repairs, {schedule.WithResale, /*MinimumSearch=*/true});
    return WalkMark{shown.Repairs, shown.PrimeCost};
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace calc
