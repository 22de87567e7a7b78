/*
 * Turns the smiths' rows into CSV text and reads such text back, tolerating what spreadsheets do
 * to it when they save it. Reading converts the bytes to UTF-8, picks the separator from the first
 * record, cuts the text into records that remember their line numbers, and works out which field
 * holds which column. Each record then becomes a row or is counted as a bad line; one bad record
 * does not stop the reading. Titles written and titles recognised both come from SmithColumnTitle,
 * so a file written here is read by its titles.
 */
#include "smith_list_csv.h"

#include <algorithm>
#include <array>
#include <optional>

#include "percents.h"
#include "table_export.h"
#include "text_encoding.h"
#include "walk_labels.h"

namespace calc {
namespace {

// The written title order, which the row loop in SmithListAsCsv repeats by hand: a change here
// must be made there too, or titles and values part ways.
constexpr std::array<SmithColumn, kSmithColumns> kColumns = {
    SmithColumn::Name, SmithColumn::Fee, SmithColumn::Percent, SmithColumn::From,
    SmithColumn::To};

struct Record {
  std::size_t line = 0;  // where it starts
  std::vector<std::string> fields;
};

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The separator the first record holds most of outside quotes: ";" on ties, then a tab.
char SeparatorOf(std::string_view text) {
  // A doubled quote inside a quoted field flips the flag twice, so it leaves the state as it was.
  // With 2 commas and 2 tabs the tab wins; a line with no separator gives ";".
  std::size_t semicolons = 0;
  std::size_t commas = 0;
  std::size_t tabs = 0;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (IsLineEnd(c)) break;
    semicolons += c == ';';
    commas += c == ',';
    tabs += c == '\t';
  }
  if (semicolons >= commas && semicolons >= tabs) return ';';
  return tabs >= commas ? '\t' : ',';
}

// Splits the text in one pass. A quote opens a quoted field only while the field is still empty;
// later in a field it is an ordinary character. A record keeps the line it started on, even when a
// quoted field carries it over several lines.
std::vector<Record> Records(std::string_view text, char separator) {
  std::vector<Record> records;
  std::size_t line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    Record record{line, {std::string()}};
    bool ended = false;
    while (i < text.size() && !ended) {
      const char c = text[i];
      if (c == '"' && record.fields.back().empty()) {
        // A quoted field: up to the quote that is not doubled; line breaks inside it belong
        // to it. What follows the closing quote up to the separator is taken as it is.
        ++i;
        while (i < text.size()) {
          if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
              record.fields.back() += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          // "\r\n" inside quotes counts as one line: the "\r" is passed over here and the "\n"
          // after it counts. Both characters still go into the field.
          if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
          record.fields.back() += text[i++];
        }
        continue;
      }
      if (c == separator) {
        record.fields.emplace_back();
      } else if (IsLineEnd(c)) {
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        ++line;
        ended = true;
      } else {
        record.fields.back() += c;
      }
      ++i;
    }
    // A record with nothing but blanks in its fields, such as ";;;;", is dropped without being
    // counted as bad. Its line was counted already, so later records keep their true line numbers.
    const bool blank = std::all_of(record.fields.begin(), record.fields.end(), [](const std::string& f) {
      return f.find_first_not_of(" \t") == std::string::npos;
    });
    if (!blank) records.push_back(std::move(record));
  }
  return records;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// "60%", "60 %", "60", "0,6", "0.6": a listed percent, or none.
std::optional<std::uint32_t> PercentOf(std::string text) {
  text = Trimmed(text);
  if (text.ends_with('%')) {
    text.pop_back();
    text = Trimmed(text);
    // With a percent sign only whole digits pass, so "0,6%" is refused and not taken for 60.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
  }
  const std::size_t point = text.find_first_of(",.");
  const std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
  const auto digits = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // At most three digits before the point and two after it keep std::stoul within range, and the
  // digit checks keep it from throwing.
  if (whole.empty() || whole.size() > 3 || fraction.size() > 2 || !digits(whole) || !digits(fraction) ||
      (point != std::string::npos && fraction.empty())) {
    return std::nullopt;
  }
  std::uint32_t percent = static_cast<std::uint32_t>(std::stoul(whole));
  if (point != std::string::npos) {
    // "60,0" still reads as 60, while "60,5" is refused and not rounded.
    const bool zeros = fraction.find_first_not_of('0') == std::string::npos;
    if (percent == 0) {
      // A share of one, as a spreadsheet writes a percent cell it converted: 0,6 is 60 %.
      std::string hundredths = fraction;
      // Padding to two digits makes "6" into "60", so 0,6 gives 60; "0,06" gives 6, which the
      // check against the list then judges.
      hundredths.resize(2, '0');
      percent = static_cast<std::uint32_t>(std::stoul(hundredths));
    } else if (!zeros) {
      return std::nullopt;
    }
  }
  if (!IsListedPercent(percent)) return std::nullopt;
  return percent;
}

}  // namespace

std::string SmithListAsCsv(std::span<const SmithRow> rows) {
  std::string out(kCsvStart);
  const auto endRow = [&out] { out += kCsvLineEnd; };
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    if (c > 0) out += kCsvSeparator;
    AppendCsvField(out, SmithColumnTitle(kColumns[c]));
  }
  endRow();
  for (const SmithRow& row : rows) {
    AppendCsvField(out, row.Name);
    out += kCsvSeparator;
    AppendCsvField(out, row.Fee);
    out += kCsvSeparator;
    AppendCsvField(out, PercentText(row.Percent));
    out += kCsvSeparator;
    AppendCsvField(out, row.From);
    out += kCsvSeparator;
    AppendCsvField(out, row.To);
    endRow();
  }
  return out;
}

SmithCsvReading ReadSmithListCsv(std::string_view bytes) {
  // Converting first lets the splitting go byte by byte: separators, quotes and line ends are
  // ASCII and cannot occur inside a multi-byte UTF-8 character.
  const std::string text = ForeignTextAsUtf8(bytes);
  const std::vector<Record> records = Records(text, SeparatorOf(text));
  SmithCsvReading reading;
  if (records.empty()) return reading;

  // Where each column is: by the titles of a first line that has them, else by the count.
  std::array<std::optional<std::size_t>, kSmithColumns> at{};
  std::size_t first = 0;
  const std::vector<std::string>& head = records.front().fields;
  for (std::size_t f = 0; f < head.size(); ++f) {
    for (const SmithColumn column : kColumns) {
      if (Trimmed(head[f]) == SmithColumnTitle(column)) at[static_cast<std::size_t>(column)] = f;
    }
  }
  // One recognised title is enough to make the first record a heading and keep it out of the rows.
  // A title that occurs twice gives the column to its last place.
  const bool titled = std::any_of(at.begin(), at.end(), [](const auto& f) { return f.has_value(); });
  if (titled) {
    first = 1;
  } else {
    const std::size_t fields = head.size();
    // The first record's field count decides for the whole file: 2 are fee and percent, 3 put the
    // name before them, 4 are fee, percent, from and to, and 5 or more start with the name.
    const bool named = fields == 3 || fields >= 5;
    std::size_t next = 0;
    if (named) at[static_cast<std::size_t>(SmithColumn::Name)] = next++;
    at[static_cast<std::size_t>(SmithColumn::Fee)] = next++;
    at[static_cast<std::size_t>(SmithColumn::Percent)] = next++;
    if (fields >= 4) {
      at[static_cast<std::size_t>(SmithColumn::From)] = next++;
      at[static_cast<std::size_t>(SmithColumn::To)] = next++;
    }
  }

  for (std::size_t r = first; r < records.size(); ++r) {
    const Record& record = records[r];
    // Tells two absences apart: a column the file does not have reads as blank, while a record too
    // short for a column it does have gives none and makes the line bad. Without a percent column,
    // therefore, no record can become a row.
    const auto field = [&](SmithColumn column) -> std::optional<std::string> {
      const std::optional<std::size_t> f = at[static_cast<std::size_t>(column)];
      if (!f) return std::string();
      if (*f >= record.fields.size()) return std::nullopt;
      return Trimmed(record.fields[*f]);
    };
    const std::optional<std::string> percentText = field(SmithColumn::Percent);
    const std::optional<std::uint32_t> percent =
        percentText ? PercentOf(*percentText) : std::nullopt;
    std::optional<std::string> name = field(SmithColumn::Name);
    std::optional<std::string> fee = field(SmithColumn::Fee);
    std::optional<std::string> from = field(SmithColumn::From);
    std::optional<std::string> to = field(SmithColumn::To);
    if (!percent || !name || !fee || !from || !to) {
      // The noted lines stop at kNoted but the count goes on, so the message can still tell how
      // many there were.
      if (reading.BadLines.size() < SmithCsvReading::kNoted) reading.BadLines.push_back(record.line);
      ++reading.BadLineCount;
      continue;
    }
    reading.Rows.push_back({std::move(*fee), *percent, std::move(*from), std::move(*to),
                            std::move(*name)});
  }
  return reading;
}

std::string SmithCsvProblems(const SmithCsvReading& reading) {
  if (reading.BadLineCount == 0) return {};
  return std::string(reading.BadLineCount == 1 ? "строка " : "строки ") +
         NamedNumbers(reading.BadLines, reading.BadLineCount) +
         (reading.BadLineCount == 1 ? " не прочитана" : " не прочитаны");
}

}  // namespace calc
