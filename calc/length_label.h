#pragma once

#include <cstdint>
#include <string>

namespace calc {

// How many characters a text holds, as a tooltip tells it, in UTF-8: "1 знак", "2 знака",
// "5 знаков", "21 знак", "40 000 знаков"; the digits in groups of three, parted by no-break
// spaces.
std::string LengthLabel(std::uint64_t characters);

}  // namespace calc
