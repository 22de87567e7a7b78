/*
 * Turns percents into list texts and back by one rule, PercentText.
 */
#include "percents.h"

#include "convert.h"

namespace calc {

std::string PercentText(std::uint32_t percent) {
  return IsListedPercent(percent) ? UIntToStr(percent) + '%' : std::string();
}

std::uint32_t PercentOfText(std::string_view text) {
  // Whole texts are compared, so "60" gives 0.
  for (int index = 0; index < kPercentCount; ++index) {
    if (text == PercentText(PercentAt(index))) return PercentAt(index);
  }
  return 0;
}

}  // namespace calc
