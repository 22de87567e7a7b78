#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

// The repair percents a smith can have: the nine items "10%" to "90%" of the percent list, in
// that order, "60%" chosen when a window opens.
inline constexpr int kPercentCount = 9;
inline constexpr int kDefaultPercentIndex = 5;

// The percent of the list's item at `index`: 10 for 0 ... 90 for 8, and 0 for none chosen (-1).
constexpr std::uint32_t PercentAt(int index) { return static_cast<std::uint32_t>(index + 1) * 10u; }
// The list's index of a listed percent.
constexpr int IndexOfPercent(std::uint32_t percent) { return static_cast<int>(percent / 10) - 1; }
constexpr bool IsListedPercent(std::uint32_t percent) {
  return percent >= 10 && percent <= 90 && percent % 10 == 0;
}

// "60%" for 60, as the list shows it; the empty text for a percent it does not offer.
std::string PercentText(std::uint32_t percent);
// 60 for "60%"; 0 for a text that is not one of the list's.
std::uint32_t PercentOfText(std::string_view text);

}  // namespace calc
