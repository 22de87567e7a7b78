/*
 * Reads JSON as a pull parser over a text in memory, and appends strings and integers as JSON. A
 * caller asks Next for the kind of the coming value and calls the matching method; for a container
 * it calls BeginObject or BeginArray, then loops on Member or Element until false, consuming one
 * value per turn. The state is the offset at_ and the stack started_, with one flag per open
 * container. Syntax errors leave through Fail as a thrown SyntaxError. The reader does not
 * validate UTF-8 itself; FirstInvalidUtf8 does that over a whole text.
 */
#include "json.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "text_encoding.h"

namespace calc::json {
namespace {

// Continuation bytes have 10 as their top bits: 0xBF passes, a lead such as 0xD0 does not.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 sequence that `lead` starts; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  // Besides continuation bytes this covers 0xC0 and 0xC1, which could start only overlong forms,
  // and 0xF5 and above, which would go past U+10FFFF.
  return 0;
}

// The character at `at` as a message names it: «x», or its code for one that does not show.
std::string CharacterAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x20 || lead == 0x7F) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(lead));
    return code;
  }
  // At least one byte is taken, so a byte that starts no sequence is still quoted; substr stops at
  // the end of the text if the sequence is cut.
  const std::size_t length = std::max<std::size_t>(1, SequenceLength(lead));
  return "«" + std::string(text.substr(at, length)) + "»";
}

}  // namespace

// The result is the offset of the sequence's first byte, even when a later byte of it is the wrong
// one.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = SequenceLength(lead);
    // A sequence cut by the end of the text is invalid; testing this first keeps the reads below
    // within the text.
    if (length == 0 || size - i < length) return i;
    for (std::size_t k = 1; k < length; ++k) {
      if (!IsContinuation(bytes[i + k])) return i;
    }
    // The second byte's range rules out overlong forms, surrogates and code points past
    // U+10FFFF.
    const unsigned char second = bytes[i + 1];
    // For example, E0 80 80 would spell U+0000 in three bytes, and ED A0 80 would be the surrogate
    // U+D800.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
      return i;
    }
    i += length;
  }
  return std::nullopt;
}

void PositionOf(std::string_view text, std::size_t offset, std::size_t* line,
                std::size_t* column) {
  offset = std::min(offset, text.size());
  std::size_t lines = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++lines;
      lineStart = i + 1;
    }
  }
  std::size_t characters = 0;
  for (std::size_t i = lineStart; i < offset; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) ++characters;
  }
  *line = lines;
  *column = characters + 1;
}

void Reader::Fail(std::string what, std::size_t offset, bool truncated) const {
  SyntaxError error{std::move(what), 1, 1, truncated};
  PositionOf(text_, offset, &error.Line, &error.Column);
  throw error;
}

// Only JSON's four whitespace characters are passed; a no-break space, for one, is left to be
// refused as an unexpected character.
void Reader::SkipSpace() {
  while (at_ < text_.size()) {
    const char c = text_[at_];
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
    ++at_;
  }
}

// Does not advance. The end of the text is caught here, marked as truncated, so callers may index
// text_ at at_ after it returns.
char Reader::Peek() {
  if (at_ >= text_.size()) Fail("файл обрывается", at_, true);
  return text_[at_];
}

void Reader::Expect(char c, const char* what) {
  SkipSpace();
  if (Peek() != c) Fail(std::string("ожидалось ") + what);
  ++at_;
}

void Reader::Enter() {
  // The bracket is already consumed, so at_ - 1 points the message at it. The limit also bounds
  // the recursion of Skip.
  if (started_.size() >= kMaxDepth) Fail("слишком глубокая вложенность", at_ - 1);
  started_.push_back(false);
}

// Consumes only whitespace and judges by the first character, so calling it again gives the same
// kind. A malformed value such as "-x" is still a Number here and fails in the method that reads
// it.
Reader::Kind Reader::Next() {
  SkipSpace();
  const char c = Peek();
  switch (c) {
    case '{':
      return Kind::Object;
    case '[':
      return Kind::Array;
    case '"':
      return Kind::String;
    case 't':
    case 'f':
      return Kind::Boolean;
    case 'n':
      return Kind::Null;
    default:
      if (c == '-' || (c >= '0' && c <= '9')) return Kind::Number;
      Fail("неожиданный символ " + CharacterAt(text_, at_));
  }
}

void Reader::BeginObject() {
  Expect('{', "«{»");
  Enter();
}

// On true the key and colon are consumed and the caller must read or skip the value before the
// next call; on false the closing brace is consumed and the object's flag popped.
bool Reader::Member(std::string* key) {
  SkipSpace();
  char c = Peek();
  if (c == '}') {
    ++at_;
    started_.pop_back();
    return false;
  }
  // A comma is required before each member but the first. After it a name must follow, so {"a":1,}
  // is refused.
  if (started_.back()) {
    if (c != ',') Fail("ожидалась «,» или «}»");
    ++at_;
    SkipSpace();
    c = Peek();
  }
  if (c != '"') Fail("ожидалось имя в кавычках");
  *key = String();
  Expect(':', "«:»");
  started_.back() = true;
  return true;
}

void Reader::BeginArray() {
  Expect('[', "«[»");
  Enter();
}

bool Reader::Element() {
  SkipSpace();
  const char c = Peek();
  if (c == ']') {
    ++at_;
    started_.pop_back();
    return false;
  }
  if (started_.back()) {
    if (c != ',') Fail("ожидалась «,» или «]»");
    // A bracket after the comma is not looked for here: in [1,] this returns true, and the read of
    // the missing value then fails on "]".
    ++at_;
  }
  started_.back() = true;
  return true;
}

std::uint32_t Reader::ReadHex4() {
  std::uint32_t code = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = Peek();
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      Fail("неверная escape-последовательность");
    }
    // Four digits, most significant first: "00e9" gives 14 * 16 + 9 = 233.
    code = code * 16 + digit;
    ++at_;
  }
  return code;
}

std::string Reader::String() {
  Expect('"', "«\"»");
  std::string out;
  for (;;) {
    const std::size_t start = at_;
    // A run of plain characters at once.
    while (at_ < text_.size()) {
      // The cast matters: where char is signed, bytes of multi-byte characters would be negative
      // and pass for control characters.
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"' || c == '\\' || c < 0x20) break;
      ++at_;
    }
    out.append(text_.substr(start, at_ - start));
    const char c = Peek();
    if (c == '"') {
      ++at_;
      return out;
    }
    // The run above stops at a quote, a backslash, a control character or the end of the text, and
    // Peek has refused the end, so this can only be a control character.
    if (c != '\\') Fail("управляющий символ " + CharacterAt(text_, at_) + " в строке");
    // Kept so that a bad escape is reported at its backslash, not where reading stopped.
    const std::size_t escape = at_++;
    const char kind = Peek();
    ++at_;
    switch (kind) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        std::uint32_t code = ReadHex4();
        if (code >= 0xDC00 && code <= 0xDFFF) Fail("неверная escape-последовательность", escape);
        if (code >= 0xD800 && code <= 0xDBFF) {
          // Only a pair of surrogates makes a character.
          if (Peek() != '\\') Fail("неверная escape-последовательность", escape);
          ++at_;
          if (Peek() != 'u') Fail("неверная escape-последовательность", escape);
          ++at_;
          const std::uint32_t low = ReadHex4();
          if (low < 0xDC00 || low > 0xDFFF) Fail("неверная escape-последовательность", escape);
          // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, static_cast<char32_t>(code));
        break;
      }
      default:
        Fail("неверная escape-последовательность", escape);
    }
  }
}

json::Number Reader::Number() {
  SkipSpace();
  const std::size_t start = at_;
  const auto digit = [this] {
    return at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9';
  };
  const auto digits = [&] {
    if (!digit()) {
      if (at_ >= text_.size()) Fail("файл обрывается", at_, true);
      Fail("неверное число", start);
    }
    while (digit()) ++at_;
  };
  if (Peek() == '-') ++at_;
  // A leading zero stands alone: of "012" only "0" is read, and the rest is left for the next call
  // to refuse.
  if (Peek() == '0') {
    ++at_;
  } else {
    digits();
  }
  const std::size_t integerEnd = at_;
  bool integer = true;
  if (at_ < text_.size() && text_[at_] == '.') {
    ++at_;
    digits();
    integer = false;
  }
  if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
    ++at_;
    if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
    digits();
    integer = false;
  }
  json::Number number;
  number.Integer = integer;
  number.Text = text_.substr(start, at_ - start);
  // A fraction or exponent makes the number a non-integer even when its value is whole, as in 1e2.
  // An integer too large for 64 bits is not a syntax error: Value is not assigned and Text keeps
  // the digits.
  if (integer) {
    std::int64_t value = 0;
    const char* first = text_.data() + start;
    const char* last = text_.data() + integerEnd;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc() && end == last) number.Value = value;
  }
  return number;
}

bool Reader::Boolean() {
  SkipSpace();
  for (const std::string_view word : {std::string_view("true"), std::string_view("false")}) {
    const std::string_view rest = text_.substr(at_, word.size());
    if (rest == word) {
      at_ += word.size();
      return word == "true";
    }
    // Recognizes a word cut by the end of the text: "tru" at the end is reported as truncated,
    // "trux" as an unexpected character. An empty rest is left to Peek.
    if (at_ + rest.size() == text_.size() && word.substr(0, rest.size()) == rest &&
        !rest.empty()) {
      Fail("файл обрывается", text_.size(), true);
    }
  }
  (void)Peek();
  Fail("неожиданный символ " + CharacterAt(text_, at_));
}

void Reader::Null() {
  SkipSpace();
  const std::string_view word = "null";
  const std::string_view rest = text_.substr(at_, word.size());
  if (rest == word) {
    at_ += word.size();
    return;
  }
  if (at_ + rest.size() == text_.size() && word.substr(0, rest.size()) == rest && !rest.empty()) {
    Fail("файл обрывается", text_.size(), true);
  }
  (void)Peek();
  Fail("неожиданный символ " + CharacterAt(text_, at_));
}

// Consumes exactly one value with everything nested in it. The value is still parsed in full, so
// bad syntax under an ignored key is refused; repeated keys are not noticed.
void Reader::Skip() {
  std::string key;
  switch (Next()) {
    case Kind::Object:
      BeginObject();
      while (Member(&key)) Skip();
      return;
    case Kind::Array:
      BeginArray();
      while (Element()) Skip();
      return;
    case Kind::String:
      (void)String();
      return;
    case Kind::Number:
      (void)Number();
      return;
    case Kind::Boolean:
      (void)Boolean();
      return;
    case Kind::Null:
      Null();
      return;
  }
}

// To be called after the outermost value, since the other methods stop at the end of their value
// and do not look at what follows.
void Reader::End() {
  SkipSpace();
  if (at_ < text_.size()) Fail("лишний текст после конца");
}

// Bytes from 0x80 up are copied as they are, so the output is valid UTF-8 only if the text is.
void AppendString(std::string& out, std::string_view text) {
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char code[8];
          std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
          out += code;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void AppendInteger(std::string& out, std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
  // room and its error can be ignored.
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  (void)error;
  out.append(digits, end);
}

}  // namespace calc::json
