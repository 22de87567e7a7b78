#include "table_export.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

namespace calc {
namespace {

using Form = ResultTable::Form;

struct Dialect {
  std::u16string_view start;  // the byte-order mark, as UTF-16; written in UTF-8 as its bytes
  char separator;
  std::string_view lineEnd;
};

Dialect DialectOf(TableText text) {
  if (text == TableText::Csv) return {u"\uFEFF", kCsvSeparator, kCsvLineEnd};
  return {u"", '\t', "\n"};
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

int DecimalDigits(std::uint32_t v) {
  int digits = 1;
  for (;;) {
    if (v < 10) return digits;
    if (v < 100) return digits + 1;
    if (v < 1000) return digits + 2;
    if (v < 10000) return digits + 3;
    v /= 10000;
    digits += 4;
  }
}

// The digits of v at `at`, two at a time from the right; returns their end. Inlined into the
// writer's loop, where it runs twice a row.
template <typename Char>
[[gnu::always_inline]] inline Char* PutUnsigned(std::uint32_t v, Char* at) {
  Char* const end = at + DecimalDigits(v);
  Char* p = end;
  while (v >= 100) {
    const std::uint32_t pair = (v % 100) * 2;
    v /= 100;
    *--p = static_cast<Char>(kDigitPairs[pair + 1]);
    *--p = static_cast<Char>(kDigitPairs[pair]);
  }
  if (v >= 10) {
    *--p = static_cast<Char>(kDigitPairs[v * 2 + 1]);
    *--p = static_cast<Char>(kDigitPairs[v * 2]);
  } else {
    *--p = static_cast<Char>('0' + v);
  }
  return end;
}

template <typename Char>
[[gnu::always_inline]] inline Char* PutSigned(std::int32_t value, Char* at) {
  if (value >= 0) return PutUnsigned(static_cast<std::uint32_t>(value), at);
  *at = static_cast<Char>('-');
  return PutUnsigned(0u - static_cast<std::uint32_t>(value), at + 1);
}

template <typename Char>
Char* PutNumber(Form form, std::uint32_t value, Char* at) {
  switch (form) {
    case Form::Signed: return PutSigned(static_cast<std::int32_t>(value), at);
    case Form::Unsigned: return PutUnsigned(value, at);
    case Form::Percent:
      at = PutUnsigned(value, at);
      *at = static_cast<Char>('%');
      return at + 1;
    case Form::Empty:
    case Form::Text: break;
  }
  return at;
}

// A number's text kept to be written again: a range's percent or fee.
template <typename Char>
struct NumberText {
  std::array<Char, ResultTable::kMaxNumberChars> chars{};
  std::size_t size = 0;

  NumberText() = default;
  NumberText(Form form, std::uint32_t value)
      : size(static_cast<std::size_t>(PutNumber(form, value, chars.data()) - chars.data())) {}
  // Copies all the room it keeps, a fixed size the compiler copies in two moves; only its
  // own characters count. A row's room has space for that.
  Char* Put(Char* at) const {
    std::memcpy(at, chars.data(), sizeof chars);
    return at + size;
  }
};

// The repair numbers of a stretch, counted up as text: the digits before the last are kept
// as text, written whole, and change once in ten rows; the last is written from its value.
// (Digits changed one by one and then copied whole would make every copy wait for them.)
template <typename Char>
class Counter {
 public:
  explicit Counter(std::uint32_t value) : last_(value % 10) {
    if (value >= 10) {
      high_ = static_cast<std::size_t>(PutUnsigned(value / 10, digits_.data()) - digits_.data());
    }
  }
  Char* Put(Char* at) const {
    std::memcpy(at, digits_.data(), sizeof digits_);
    at += high_;
    *at = static_cast<Char>('0' + last_);
    return at + 1;
  }
  void Next() {
    if (++last_ < 10) return;
    last_ = 0;
    for (std::size_t at = high_; at-- > 0;) {
      if (digits_[at] != '9') {
        ++digits_[at];
        return;
      }
      digits_[at] = '0';
    }
    // All nines, or none: one digit more, "1" and zeros.
    digits_[high_] = '0';
    digits_[0] = '1';
    ++high_;
  }

 private:
  std::array<Char, ResultTable::kMaxNumberChars> digits_{};
  std::size_t high_ = 0;
  unsigned last_;
};

bool NeedsQuotes(std::string_view field, char separator) {
  for (const char c : field) {
    if (c == separator || c == '"' || c == '\n' || c == '\r') return true;
  }
  return false;
}

// Appends a UTF-8 text as UTF-16; a byte that starts no well-formed sequence gives U+FFFD.
void AppendUtf16(std::string_view text, std::u16string& out) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned lead = byte(i);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead < 0xE0) {
      length = 2, code = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3, code = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      length = 4, code = lead & 0x07u, least = 0x10000;
    }
    std::size_t taken = 1;
    for (; length != 0 && taken < length && i + taken < text.size(); ++taken) {
      const unsigned next = byte(i + taken);
      if ((next & 0xC0u) != 0x80) break;
      code = (code << 6) | (next & 0x3Fu);
    }
    if (length == 0 || taken < length || code < least || code > 0x10FFFF ||
        (code >= 0xD800 && code < 0xE000)) {
      out += u'\uFFFD';
      i += std::max<std::size_t>(taken, 1);
      continue;
    }
    if (code < 0x10000) {
      out += static_cast<char16_t>(code);
    } else {
      out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
    i += length;
  }
}

template <typename Char>
class Writer {
 public:
  // The longest row of numbers: five of the longest numbers, four separators, "\r\n".
  static constexpr std::size_t kRowChars =
      ResultTable::kColumns * (ResultTable::kMaxNumberChars + 1) + 2;

  Writer(const ResultTable& table, TableText text, TableTextSink<Char>& sink)
      : table_(table), dialect_(DialectOf(text)), sink_(sink) {}

  void Write() {
    if constexpr (sizeof(Char) == 1) {
      // The byte-order mark's UTF-8 bytes.
      if (!dialect_.start.empty()) PutText(kCsvStart);
    } else {
      PutChars(dialect_.start.data(), dialect_.start.size());
    }
    const std::int32_t rows = table_.RowCount();
    for (std::int32_t row = 0; row < rows;) {
      const ResultTable::Stretch stretch = table_.StretchAt(row, rows - 1);
      if (stretch.Single) {
        WriteRow(row);
      } else {
        WriteStretch(stretch);
      }
      row = stretch.Last + 1;
    }
    sink_.Done(at_);
  }

 private:
  Char* Need(std::size_t count) {
    if (static_cast<std::size_t>(end_ - at_) < count) {
      const std::span<Char> room = sink_.Room(at_, count);
      at_ = room.data();
      end_ = room.data() + room.size();
    }
    return at_;
  }

  void PutChars(const Char* chars, std::size_t count) {
    while (count > 0) {
      Need(1);
      const std::size_t part = std::min(count, static_cast<std::size_t>(end_ - at_));
      at_ = std::copy_n(chars, part, at_);
      chars += part;
      count -= part;
    }
  }

  // A UTF-8 text, in the sink's characters.
  void PutText(std::string_view text) {
    if constexpr (sizeof(Char) == 1) {
      PutChars(text.data(), text.size());
    } else {
      std::u16string wide;
      AppendUtf16(text, wide);
      PutChars(wide.data(), wide.size());
    }
  }

  Char* PutLineEnd(Char* p) const {
    for (const char c : dialect_.lineEnd) *p++ = static_cast<Char>(c);
    return p;
  }

  // A row asked cell by cell: it holds cells written on their own, texts among them.
  void WriteRow(std::int32_t row) {
    for (std::int32_t col = 0; col < ResultTable::kColumns; ++col) {
      if (col > 0) {
        Need(1);
        *at_++ = static_cast<Char>(dialect_.separator);
      }
      const auto [form, value] = table_.Stored(col, row);
      if (form != Form::Text) {
        at_ = PutNumber(form, value, Need(ResultTable::kMaxNumberChars));
        continue;
      }
      std::string field;
      table_.AppendCell(col, row, field);
      if (!NeedsQuotes(field, dialect_.separator)) {
        PutText(field);
        continue;
      }
      std::string quoted = "\"";
      for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
      }
      quoted += '"';
      PutText(quoted);
    }
    at_ = PutLineEnd(Need(dialect_.lineEnd.size()));
  }

  // Rows from the same ranges, none looked up: the numbers formatted as they come, the
  // states computed a batch at a time.
  void WriteStretch(const ResultTable::Stretch& stretch) {
    const Char separator = static_cast<Char>(dialect_.separator);
    const auto first = static_cast<std::uint32_t>(stretch.First) - 1;  // its first state
    std::optional<CalculatedStates::Reader> uses;
    std::optional<CalculatedStates::Reader> cost;
    if (stretch.Uses != nullptr) uses.emplace(*stretch.Uses, first);
    if (stretch.Cost != nullptr && stretch.Cost != stretch.Uses) cost.emplace(*stretch.Cost, first);
    const bool costFromUses = stretch.Cost != nullptr && stretch.Cost == stretch.Uses;
    const NumberText<Char> percent = stretch.Percent
                                         ? NumberText<Char>(Form::Percent, stretch.Terms->Percent)
                                         : NumberText<Char>();
    const NumberText<Char> fee =
        stretch.Fee ? NumberText<Char>(Form::Unsigned, stretch.Terms->Fee) : NumberText<Char>();
    Counter<Char> repair(first);
    std::array<WalkState, 256> usesOf;
    std::array<WalkState, 256> costOf;
    for (std::int64_t row = stretch.First; row <= stretch.Last;) {
      const auto batch = static_cast<std::size_t>(
          std::min<std::int64_t>(usesOf.size(), std::int64_t{stretch.Last} - row + 1));
      if (uses) uses->Read(std::span(usesOf).first(batch));
      if (cost) cost->Read(std::span(costOf).first(batch));
      const std::array<WalkState, 256>& costs = costFromUses ? usesOf : costOf;
      for (std::size_t k = 0; k < batch; ++k) {
        Char* p = Need(kRowChars);
        if (stretch.RepairNumbers) p = repair.Put(p);
        *p++ = separator;
        if (uses) p = PutSigned(usesOf[k].Uses, p);
        *p++ = separator;
        if (stretch.Cost != nullptr) p = PutSigned(costs[k].PrimeCost, p);
        *p++ = separator;
        p = percent.Put(p);
        *p++ = separator;
        p = fee.Put(p);
        at_ = PutLineEnd(p);
        repair.Next();
      }
      row += static_cast<std::int64_t>(batch);
    }
  }

  const ResultTable& table_;
  const Dialect dialect_;
  TableTextSink<Char>& sink_;
  Char* at_ = nullptr;
  Char* end_ = nullptr;
};

// Into a string that grows as it needs.
class StringSink final : public TableTextSink<char> {
 public:
  explicit StringSink(std::size_t expected) { text_.reserve(expected); }

  std::span<char> Room(char* end, std::size_t count) override {
    const std::size_t used = end == nullptr ? 0 : static_cast<std::size_t>(end - text_.data());
    if (text_.size() - used < count) text_.resize(std::max(text_.capacity(), used + count));
    return {text_.data() + used, text_.size() - used};
  }
  void Done(char* end) override {
    text_.resize(end == nullptr ? 0 : static_cast<std::size_t>(end - text_.data()));
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

std::string WholeText(const ResultTable& table, TableText text) {
  // A row of the largest table takes about 31 bytes; one allocation covers the whole text.
  StringSink sink(static_cast<std::size_t>(table.RowCount()) * 32 + 16);
  WriteTableText(table, text, sink);
  return sink.Take();
}

}  // namespace

void WriteTableText(const ResultTable& table, TableText text, TableTextSink<char>& sink) {
  Writer<char>(table, text, sink).Write();
}

void WriteTableText(const ResultTable& table, TableText text, TableTextSink<char16_t>& sink) {
  Writer<char16_t>(table, text, sink).Write();
}

std::string TableAsTabSeparated(const ResultTable& table) {
  return WholeText(table, TableText::TabSeparated);
}

std::string TableAsCsv(const ResultTable& table) { return WholeText(table, TableText::Csv); }

void AppendCsvField(std::string& out, std::string_view field) {
  if (!NeedsQuotes(field, kCsvSeparator)) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace calc
