#include "length_label.h"

#include "convert.h"

namespace calc {

std::string LengthLabel(std::uint64_t characters) {
  const std::string grouped = GroupThousands(std::to_string(characters));
  // The nominative after a number: "знак" for 1, 21, 31, ... but not 11; "знака" for 2 to 4
  // and 22 to 24, ... but not 12 to 14; "знаков" otherwise.
  const std::uint64_t last = characters % 10;
  const std::uint64_t lastTwo = characters % 100;
  const bool teen = lastTwo >= 11 && lastTwo <= 14;
  const char* noun = "знаков";
  if (last == 1 && !teen) noun = "знак";
  if (last >= 2 && last <= 4 && !teen) noun = "знака";
  return grouped + ' ' + noun;
}

}  // namespace calc
