#pragma once

#include <cstdint>
#include <optional>

#include "result_table.h"
#include "working_values.h"

namespace calc {

// The table row of the first repair number without a smith, as a calculation looks for it
// before it walks: rows 1 to the maximum durability last read must hold one in column 0.
// None when every one does; the caller knows whether a schedule is started at all.
std::optional<std::int32_t> FirstMissingRepairRow(const ResultTable& table,
                                                  const WorkingValues& item);

}  // namespace calc
