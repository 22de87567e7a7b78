#include "table_export.h"

#include <string_view>

namespace calc {
namespace {

struct Dialect {
  std::string_view start;
  char separator;
  std::string_view lineEnd;
};

bool NeedsQuotes(std::string_view field, char separator) {
  for (const char c : field) {
    if (c == separator || c == '"' || c == '\n' || c == '\r') return true;
  }
  return false;
}

// Encloses the field that starts at `from` in quotes, doubling its own quotes, when it must.
void QuoteField(std::string& out, std::size_t from, char separator) {
  if (!NeedsQuotes(std::string_view(out).substr(from), separator)) return;
  const std::string field = out.substr(from);
  out.resize(from);
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string Export(const ResultTable& table, const Dialect& dialect) {
  using Form = ResultTable::Form;
  const std::int32_t rows = table.RowCount();
  std::string out;
  // A row of the largest table takes about 31 bytes; one allocation covers the whole text.
  out.reserve(dialect.start.size() + static_cast<std::size_t>(rows) * 40);
  out += dialect.start;
  // A row of numbers is put together here and appended at once.
  char line[ResultTable::kColumns * (ResultTable::kMaxNumberChars + 1) + 2];
  for (std::int32_t row = 0; row < rows; ++row) {
    char* at = line;
    for (std::int32_t col = 0; col < ResultTable::kColumns; ++col) {
      if (col > 0) *at++ = dialect.separator;
      const auto [form, value] = table.Stored(col, row);
      if (form != Form::Text) {
        at = ResultTable::FormatNumber(form, value, at);
        continue;
      }
      out.append(line, static_cast<std::size_t>(at - line));
      at = line;
      const std::size_t from = out.size();
      table.AppendCell(col, row, out);
      QuoteField(out, from, dialect.separator);
    }
    for (const char c : dialect.lineEnd) *at++ = c;
    out.append(line, static_cast<std::size_t>(at - line));
  }
  return out;
}

}  // namespace

std::string TableAsTabSeparated(const ResultTable& table) {
  return Export(table, {"", '\t', "\n"});
}

std::string TableAsCsv(const ResultTable& table) {
  return Export(table, {kCsvStart, kCsvSeparator, kCsvLineEnd});
}

void AppendCsvField(std::string& out, std::string_view field) {
  const std::size_t from = out.size();
  out += field;
  QuoteField(out, from, kCsvSeparator);
}

}  // namespace calc
