#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calc::json {

// A small JSON reader and writer for the program's own files, in plain C++: strict RFC 8259
// syntax over UTF-8 text, read value by value in the order the text holds them (no tree in
// memory, so a file of a million ranges costs its ranges and little more), every failure
// reported with its line and column.

// A syntax error, or text that is not UTF-8: what is wrong (in Russian, starting in lower
// case) and where. `Truncated` when the text ended in the middle of a value.
struct SyntaxError {
  std::string What;
  std::size_t Line = 1;
  std::size_t Column = 1;
  bool Truncated = false;
};

// The first byte of `text` that does not belong to a well-formed UTF-8 sequence (an
// overlong form, a surrogate or a code point above U+10FFFF included), or none.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);

// Line and column (both from 1, the column counted in characters) of the byte at `offset`.
// A line ends at "\n".
void PositionOf(std::string_view text, std::size_t offset, std::size_t* line, std::size_t* column);

// A number as the text wrote it: whether it is a whole number (no fraction, no exponent) and,
// when it is one within 64 bits, its value.
struct Number {
  bool Integer = false;
  std::optional<std::int64_t> Value;  // none for a whole number beyond 64 bits
  std::string_view Text;
};

// Reads one JSON text value by value. The caller says what it expects next and the reader
// either gives it or throws SyntaxError; Next() tells what comes without taking it. Text
// must be valid UTF-8 (see FirstInvalidUtf8); nesting deeper than kMaxDepth is refused.
class Reader {
 public:
  static constexpr std::size_t kMaxDepth = 64;

  enum class Kind : std::uint8_t { Object, Array, String, Number, Boolean, Null };

  explicit Reader(std::string_view text) : text_(text) {}

  // What the next value is, after any white space; throws at anything that cannot start one.
  Kind Next();
  // The offset of the next value's first byte (after Next()), for the caller's own messages.
  std::size_t Offset() const { return at_; }

  // "{": then Member() for each member, false after the closing "}".
  void BeginObject();
  bool Member(std::string* key);
  // "[": then Element() before each element, false after the closing "]".
  void BeginArray();
  bool Element();

  std::string String();
  json::Number Number();
  bool Boolean();
  void Null();
  // Any value, whatever it holds, checked as it is passed.
  void Skip();
  // Nothing but white space may follow.
  void End();

  // A syntax error at `offset` (the next value's, by default).
  [[noreturn]] void Fail(std::string what) const { Fail(std::move(what), at_); }
  [[noreturn]] void Fail(std::string what, std::size_t offset, bool truncated = false) const;

 private:
  void SkipSpace();
  // The byte at the reader's place; fails as truncated at the end of the text.
  char Peek();
  void Expect(char c, const char* what);
  void Enter();
  std::uint32_t ReadHex4();

  std::string_view text_;
  std::size_t at_ = 0;
  // Whether the object or array at each level has had a member or element yet.
  std::vector<bool> started_;
};

// The writer's pieces: a JSON string literal of UTF-8 text, quotes included (quotes, back
// slashes and control characters escaped, everything else as it is), and a whole number.
void AppendString(std::string& out, std::string_view text);
void AppendInteger(std::string& out, std::int64_t value);

}  // namespace calc::json
