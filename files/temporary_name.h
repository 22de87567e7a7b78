#pragma once

// The names of a target's temporary files, the same on every platform: "." + stem + "." + six
// letters or digits + ".tolvenar-tmp", hidden where a leading dot hides a file. The stem is the
// target's name, cut (never inside a character) so that the whole name fits in the folder's
// longest name: a target of 255 bytes still gets one. Only these names are ever removed as
// left behind, so nothing another program keeps beside the target is touched.

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace files::detail {

template <class Char>
inline constexpr Char kSuffix[] = {'.', 't', 'o', 'l', 'v', 'e', 'n', 'a', 'r',
                                   '-', 't', 'm', 'p', 0};
inline constexpr std::size_t kSuffixLength = 13;
inline constexpr std::size_t kRandomLength = 6;
// The dot before the stem, the one after it, the six letters and the suffix.
inline constexpr std::size_t kFixedLength = 1 + 1 + kRandomLength + kSuffixLength;

// Whether a name may be cut before `unit`: not inside a UTF-8 sequence or a surrogate pair.
template <class Char>
bool StartsCharacter(Char unit) {
  if constexpr (sizeof(Char) == 1) {
    return (static_cast<unsigned char>(unit) & 0xC0) != 0x80;
  } else {
    return (static_cast<unsigned>(unit) & 0xFC00) != 0xDC00;
  }
}

// The target's name as far as it fits in `longest` units with the rest of a temporary name.
template <class Char>
std::basic_string<Char> TemporaryStem(std::basic_string_view<Char> name, std::size_t longest) {
  std::size_t length = longest > kFixedLength ? longest - kFixedLength : 0;
  if (length >= name.size()) return std::basic_string<Char>(name);
  while (length > 0 && !StartsCharacter(name[length])) --length;
  return std::basic_string<Char>(name.substr(0, length));
}

// A new temporary name for the stem, drawn at random.
template <class Char>
std::basic_string<Char> TemporaryName(const std::basic_string<Char>& stem) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, sizeof(kLetters) - 2);
  std::basic_string<Char> name(1, Char('.'));
  name += stem;
  name += Char('.');
  for (std::size_t i = 0; i < kRandomLength; ++i) name += Char(kLetters[pick(random)]);
  name += kSuffix<Char>;
  return name;
}

// Whether `entry` is one of the stem's temporary names.
template <class Char>
bool IsTemporaryName(std::basic_string_view<Char> entry, const std::basic_string<Char>& stem) {
  if (entry.size() != stem.size() + kFixedLength || entry[0] != Char('.') ||
      entry.substr(1, stem.size()) != stem || entry[1 + stem.size()] != Char('.') ||
      entry.substr(entry.size() - kSuffixLength) != kSuffix<Char>) {
    return false;
  }
  for (Char unit : entry.substr(2 + stem.size(), kRandomLength)) {
    const bool letter = (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z') ||
                        (unit >= '0' && unit <= '9');
    if (!letter) return false;
  }
  return true;
}

}  // namespace files::detail
