/*
 * Turns the bytes of a text file into UTF-8 by looking first for a byte-order mark and, for text
 * from outside, judging the bytes themselves when there is none. The mark has to be tested before
 * validity: FF and FE never occur in UTF-8, so marked UTF-16 would otherwise be read as
 * Windows-1251. Both decoders pass their non-ASCII characters to one encoder, which checks nothing
 * and relies on them for real code points. Nothing here reports an error.
 */
#include "text_encoding.h"

#include <cstdint>

namespace calc {
namespace {

// Cuts six bits at a time from the low end; the lead byte takes what remains and shows the length.
// U+20AC becomes E2 82 AC. The caller must pass no surrogate and nothing above U+10FFFF.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Utf16AsUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  // Through unsigned char, as a signed char above 0x7F would extend its sign over the other byte.
  const auto unit = [&](std::size_t at) -> char16_t {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  };
  std::size_t at = 0;
  for (; at + 1 < bytes.size(); at += 2) {
    const char16_t u = unit(at);
    // A pair needs two more whole bytes, the last of them at + 3.
    if (u >= 0xD800 && u < 0xDC00 && at + 3 < bytes.size()) {
      const char16_t low = unit(at + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        AppendUtf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{low} - 0xDC00));
        at += 2;
        continue;
      }
    }
    // A lone surrogate is replaced by itself, and the unit after it is still read in its own
    // right.
    AppendUtf8(out, u >= 0xD800 && u < 0xE000 ? char32_t{0xFFFD} : char32_t{u});
  }
  if (at < bytes.size()) AppendUtf8(out, 0xFFFD);  // half a code unit at the end
  return out;
}

// Windows-1251 from 0x80 on; 0x98 makes no character.
constexpr char16_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0 to 0xFF: А to я, in order
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A,
    0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425,
    0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430,
    0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446,
    0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

std::string Cp1251AsUtf8(std::string_view bytes) {
  std::string out;
  // Two bytes suit Cyrillic; a character such as U+2116 takes three, and then the string may grow.
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      AppendUtf8(out, kCp1251High[b - 0x80]);
    }
  }
  return out;
}

bool StartsWith(std::string_view bytes, std::string_view start) {
  // substr stops at the end of a shorter text, which then compares unequal.
  return bytes.substr(0, start.size()) == start;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    int more = 0;
    char32_t c = 0;
    // The smallest code point that needs this length. C0 AF decodes to 0x2F, below 0x80, and so is
    // refused as overlong.
    char32_t least = 0;
    if ((b & 0xE0) == 0xC0) {
      more = 1;
      c = b & 0x1F;
      least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      more = 2;
      c = b & 0x0F;
      least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      more = 3;
      c = b & 0x07;
      least = 0x10000;
    } else {
      return false;
    }
    // A sequence cut off by the end fails here, before the loop could read past it.
    if (i + static_cast<std::size_t>(more) >= n) return false;
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

std::string FileTextAsUtf8(std::string_view bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return std::string(bytes.substr(3));
  if (StartsWith(bytes, "\xFF\xFE")) return Utf16AsUtf8(bytes.substr(2), false);
  if (StartsWith(bytes, "\xFE\xFF")) return Utf16AsUtf8(bytes.substr(2), true);
  return std::string(bytes);
}

std::string ForeignTextAsUtf8(std::string_view bytes) {
  const bool marked = StartsWith(bytes, "\xEF\xBB\xBF") || StartsWith(bytes, "\xFF\xFE") ||
                      StartsWith(bytes, "\xFE\xFF");
  // Plain ASCII passes as UTF-8, with the same result either way. Windows-1251 "Пр" is CF F0: a
  // lead byte with no continuation byte after it, so the text goes to the code page.
  if (marked || IsUtf8(bytes)) return FileTextAsUtf8(bytes);
  return Cp1251AsUtf8(bytes);
}

}  // namespace calc
