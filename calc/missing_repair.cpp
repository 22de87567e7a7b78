/*
 * Looks down column 0 for a row without a repair.
 */
#include "missing_repair.h"

#include <algorithm>
#include <limits>

namespace calc {

std::optional<std::int32_t> FirstMissingRepairRow(const ResultTable& table,
                                                  const WorkingValues& item) {
  // Capped, since 4294967295 would turn into row -1 and nothing would be searched.
  const std::uint32_t last =
      std::min<std::uint32_t>(item.StartMaxDurability, std::numeric_limits<std::int32_t>::max());
  return table.FirstEmptyRow(0, 1, static_cast<std::int32_t>(last));
}

}  // namespace calc
