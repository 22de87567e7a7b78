#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

// Converts a field's text to a signed 32-bit integer: leading spaces, one optional sign,
// then decimal digits (range-checked) or hexadecimal digits after "$", "x", "X", "0x" or
// "0X" (any 32-bit pattern). Anything else throws ConvertError.
std::int32_t StrToInt(std::string_view text);

// Plain decimal text of a value, with "-" for negative values.
std::string IntToStr(std::int32_t value);

// Plain decimal text of a 32-bit pattern read as unsigned: never a sign.
std::string UIntToStr(std::uint32_t value);

// A decimal text ("-892847", "1048558") with its digits in groups of three from the right,
// parted by a no-break space (UTF-8): "-892 847", "1 048 558"; "279" as it is.
std::string GroupThousands(std::string text);

// The same texts written at `at`, for writers of many numbers; each returns the text's end.
// They take at most kMaxDecimalChars characters ("-2147483648", "4294967295").
inline constexpr std::size_t kMaxDecimalChars = 11;
inline char* IntToChars(std::int32_t value, char* at) {
  return std::to_chars(at, at + kMaxDecimalChars, value).ptr;
}
inline char* UIntToChars(std::uint32_t value, char* at) {
  return std::to_chars(at, at + kMaxDecimalChars, value).ptr;
}

}  // namespace calc
