/*
 * Converts between text and 32-bit integers. Parsing takes leading spaces, a sign, a base prefix
 * and digits strictly in that order, and any misfit throws ConvertError with the whole text.
 * Formatting goes through the header's buffer writers, while grouping works on text already
 * formatted.
 */
#include "convert.h"

#include "errors.h"

namespace calc {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}


}  // namespace

std::int32_t StrToInt(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }

  bool hex = false;
  if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    i += 1;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Stops empty text, a lone sign or a bare prefix, which would otherwise convert to 0.
  if (i == n) throw ConvertError(text);

  std::uint64_t magnitude = 0;
  if (hex) {
    for (; i < n; ++i) {
      const int digit = HexDigit(text[i]);
      if (digit < 0) throw ConvertError(text);
      magnitude = magnitude * 16 + static_cast<std::uint64_t>(digit);
      // Checking after every digit keeps the 64-bit magnitude from overflowing, however long the
      // text.
      if (magnitude > 0xFFFFFFFFu) throw ConvertError(text);
    }
    // Any 32-bit pattern is accepted and read as signed; "-" negates it in two's complement.
    auto bits = static_cast<std::uint32_t>(magnitude);
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }

  // The negative side reaches one further, so "-2147483648" converts; line order matters too, as
  // the negation below happens in 64 bits.
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') throw ConvertError(text);
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > limit) throw ConvertError(text);
  }
  const auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::string IntToStr(std::int32_t value) {
  char buffer[kMaxDecimalChars];
  return std::string(buffer, IntToChars(value, buffer));
}

std::string GroupThousands(std::string text) {
  // The sign is no digit: without this, "-892" would get a space after its minus.
  const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
  for (std::size_t at = text.size(); at > sign + 3;) {
    // Working from the right, insertions never shift positions still to come: "1048558" is split
    // at 4, then 1.
    at -= 3;
    text.insert(at, "\u00a0");
  }
  return text;
}

std::string UIntToStr(std::uint32_t value) {
  char buffer[kMaxDecimalChars];
  return std::string(buffer, UIntToChars(value, buffer));
}

}  // namespace calc
