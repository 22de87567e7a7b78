#include "minimum_search.h"

#include "calculation.h"
#include "errors.h"

namespace calc {

std::optional<WalkMark> MinimumSearchResult(const SmithSchedule& schedule) {
  try {
    // The found ranges themselves, not a copy: they outlive the schedule made of them here.
    const Schedule repairs(static_cast<std::int32_t>(schedule.Item.MaxDurability),
                           std::shared_ptr<const std::vector<RepairRange>>(
                               std::shared_ptr<const void>(), &schedule.Ranges));
    const Totals shown =
        CalculateTotals(schedule.Item, repairs, {schedule.WithResale, /*MinimumSearch=*/true});
    return WalkMark{shown.Repairs, shown.PrimeCost};
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace calc
