/*
 * Writes the smith list as a section of a text file and reads it back, along with an earlier
 * layout of numbered keys. The reader goes line by line, adds rows of the present layout as it
 * meets them and gathers the earlier ones by number until the end. Then it compares the stated
 * count with what was there, and only after that drops rows with unlisted percents. Damage does
 * not stop the reading: it is noted in the result, from which Whole and SmithListTextProblems draw
 * their answers.
 */
#include "smith_list_text.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "percents.h"
#include "text_encoding.h"
#include "walk_labels.h"

namespace calc {
namespace {

constexpr std::string_view kSection = "smiths";
constexpr int kFormat = 2;

// Keeps a row on one line with its fields apart: "a;b" is written "a\;b" and a line feed "\x0A".
// SplitFields undoes exactly these escapes, so the two must change together.
void EscapeField(std::string& out, std::string_view field) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : field) {
    // As unsigned, the bytes of UTF-8 letters are 0x80 and above and pass unescaped; as a signed
    // char they would be negative and taken for control characters.
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\' || c == ';') {
      out += '\\';
      out += c;
    } else if (b < 0x20 || b == 0x7F) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += c;
    }
  }
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The whole text must be the number: blanks, a plus sign, trailing characters or a value too large
// for the type give none.
template <typename Number>
std::optional<Number> DecimalOf(std::string_view text) {
  Number value{};
  if (text.empty()) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The fields of a "smith=" line; none when an escape is broken.
std::optional<std::vector<std::string>> SplitFields(std::string_view value) {
  // Starting with one field makes an empty value one empty field, and n semicolons n + 1 fields.
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == ';') {
      fields.emplace_back();
    } else if (c != '\\') {
      fields.back() += c;
    } else if (i + 1 < value.size() && (value[i + 1] == '\\' || value[i + 1] == ';')) {
      fields.back() += value[++i];
    } else if (i + 3 < value.size() && value[i + 1] == 'x' && HexDigit(value[i + 2]) >= 0 &&
               HexDigit(value[i + 3]) >= 0) {
      const int byte = HexDigit(value[i + 2]) * 16 + HexDigit(value[i + 3]);
      // The writer uses "\x" for control characters only; a higher byte could leave broken UTF-8
      // in the field.
      if (byte >= 0x80) return std::nullopt;
      fields.back() += static_cast<char>(byte);
      i += 3;
    } else {
      return std::nullopt;
    }
  }
  return fields;
}

// A value as QSettings' INI format wrote it: quoted where it holds ";", "," or "=" or starts or
// ends with a blank, with C's escapes and "\xH…" for a UTF-16 code unit, a leading "@" doubled.
std::optional<std::string> IniValue(std::string_view raw) {
  // Goes through the value once, with the quotes switching a state and not being copied. Gives
  // none for a surrogate code unit or for a result that is not UTF-8, and the caller then counts
  // the line as bad.
  std::string out;
  bool quoted = false;
  bool wasQuoted = false;
  std::size_t keep = 0;  // what a trailing blank may not be cut below
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
  };
  skipBlanks();
  while (i < raw.size()) {
    const char c = raw[i];
    if (c == '"') {
      ++i;
      quoted = !quoted;
      wasQuoted = true;
      // Blanks after a closing quote are layout and not part of the value.
      if (!quoted) skipBlanks();
      keep = out.size();
      continue;
    }
    if (c != '\\') {
      out += c;
      if (quoted) keep = out.size();
      ++i;
      continue;
    }
    if (++i >= raw.size()) break;
    const char e = raw[i++];
    static constexpr std::pair<char, char> kEscapes[] = {
        {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
        {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    const auto* known = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                     [e](const auto& escape) { return escape.first == e; });
    if (known != std::end(kEscapes)) {
      out += known->second;
    } else if (e == 'x' || (e >= '0' && e <= '7')) {
      const int base = e == 'x' ? 16 : 8;
      // An octal escape has its first digit in e already, while after "x" the digits are still to
      // come.
      char32_t unit = e == 'x' ? 0 : static_cast<char32_t>(e - '0');
      while (i < raw.size()) {
        const int digit = HexDigit(raw[i]);
        if (digit < 0 || digit >= base) break;
        // Takes as many digits as follow, keeping the low 16 bits: "\x418" gives U+0418, the
        // letter "И".
        unit = (unit * static_cast<char32_t>(base) + static_cast<char32_t>(digit)) & 0xFFFF;
        ++i;
      }
      // Half of a surrogate pair is no character by itself and has no valid UTF-8 form.
      if (unit >= 0xD800 && unit < 0xE000) return std::nullopt;
      AppendUtf8(out, unit);
    }
    // Any other character after a backslash is dropped with it, as QSettings drops it.
    keep = out.size();
  }
  // Trailing blanks go only from a value without quotes, and only down to keep, so that a tab
  // written as "\t" at the end survives.
  if (!wasQuoted) {
    while (out.size() > keep && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
  }
  if (!IsUtf8(out)) return std::nullopt;
  if (out.starts_with("@@")) return out.substr(1);
  if (out == "@Invalid()") return std::string();
  return out;
}

// Rows are noted 0-based, while the message numbers them from 1.
std::vector<std::size_t> Plus1(std::vector<std::size_t> rows) {
  for (std::size_t& row : rows) ++row;
  return rows;
}

// Stores the first kNoted places and counts them all, so a badly damaged file does not make the
// lists long.
void Note(std::vector<std::size_t>& noted, std::size_t& count, std::size_t what) {
  if (noted.size() < SmithListTextReading::kNoted) noted.push_back(what);
  ++count;
}

}  // namespace

// The fields go out as name, fee, percent, from, to, and the reader takes them by these positions.
// The percent is plain digits and needs no escaping.
std::string SmithListSection(std::span<const SmithRow> rows) {
  std::string out = "[smiths]\nformat=" + std::to_string(kFormat) +
                    "\ncount=" + std::to_string(rows.size()) + '\n';
  for (const SmithRow& row : rows) {
    out += "smith=";
    EscapeField(out, row.Name);
    out += ';';
    EscapeField(out, row.Fee);
    out += ';';
    out += std::to_string(row.Percent);
    out += ';';
    EscapeField(out, row.From);
    out += ';';
    EscapeField(out, row.To);
    out += '\n';
  }
  return out;
}

std::string SmithListText(std::span<const SmithRow> rows) {
  // The heading line starts with ";", which the reader skips as a comment, so it does not count as
  // a line outside the section.
  return "; Tolvenar: кузнецы окна «Подбор кузнецов»\n" + SmithListSection(rows);
}

// Found is not part of the test: a text with nothing in it has lost nothing and counts as whole.
bool SmithListTextReading::Whole() const {
  return BadLineCount == 0 && LinesElsewhere == 0 && !CountMissing && !CountDisagrees &&
         !CountNotANumber && UnlistedPercentCount == 0;
}

SmithListTextReading ReadSmithListText(std::string_view text) {
  SmithListTextReading reading;
  bool inSection = false;
  int format = 0;
  std::optional<std::string_view> count;  // "count=" of the format, "size=" of the earlier one
  bool earlier = false;
  std::size_t smithLines = 0;
  // The earlier format's rows by their number, with the fields each line gave.
  std::map<std::uint64_t, SmithRow> numbered;

  std::size_t number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    // Lines joined below move the counter on, but a bad entry is reported by the line it began on.
    const std::size_t lineNumber = number;
    // QSettings goes on with a value on the next line after a backslash that ends one.
    std::string joined;
    if (line.ends_with('\r')) line.remove_suffix(1);
    // A doubled backslash at the end is an escaped one and joins nothing. EscapeField doubles
    // every backslash it writes, so the "smith=" lines written here are not joined with their
    // successors.
    while (line.ends_with('\\') && !line.ends_with("\\\\") && at < text.size()) {
      joined.append(line.substr(0, line.size() - 1));
      const std::size_t next = std::min(text.find('\n', at), text.size());
      line = text.substr(at, next - at);
      if (line.ends_with('\r')) line.remove_suffix(1);
      at = next + 1;
      ++number;
    }
    if (!joined.empty()) {
      joined.append(line);
      line = joined;
    }

    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') continue;
    if (trimmed.front() == '[' && trimmed.back() == ']') {
      // Each heading decides anew, so the section ends at the next one with another name. Headings
      // of other sections are not counted as foreign lines, but the entries under them are.
      inSection = trimmed.substr(1, trimmed.size() - 2) == kSection;
      reading.Found = reading.Found || inSection;
      continue;
    }
    if (!inSection) {
      ++reading.LinesElsewhere;
      continue;
    }
    const std::size_t equals = trimmed.find('=');
    const auto bad = [&] { Note(reading.BadLines, reading.BadLineCount, lineNumber); };
    if (equals == std::string_view::npos) {
      bad();
      continue;
    }
    const std::string_view key = Trimmed(trimmed.substr(0, equals));
    const std::string_view value = trimmed.substr(equals + 1);

    if (key == "format") {
      const std::optional<int> read = DecimalOf<int>(Trimmed(value));
      if (!read || *read < 1) bad();
      // An unreadable format leaves the value as it was. It starts at 0, and the "smith=" lines
      // use what has been read so far, so "format=" has to come before them.
      format = read.value_or(format);
    } else if (key == "count") {
      count = Trimmed(value);
    } else if (key == "size") {
      count = Trimmed(value);
      earlier = true;
    } else if (key == "smith") {
      // Counted before the line is checked: with "count=3" and one of three lines broken, the
      // broken line is reported but the count still agrees.
      ++smithLines;
      // Trimmed() may have cut the blanks that end the last field.
      const std::string_view whole = line.substr(line.find('=') + 1);
      std::optional<std::vector<std::string>> fields = SplitFields(whole);
      std::optional<std::uint32_t> percent;
      if (fields && fields->size() >= 5) percent = DecimalOf<std::uint32_t>((*fields)[2]);
      // Exactly five fields are required, unless the file declares a format above kFormat: then
      // further fields are accepted and ignored.
      const bool valid =
          fields && percent && (fields->size() == 5 || format > kFormat) &&
          std::all_of(fields->begin(), fields->end(), [](const std::string& f) { return IsUtf8(f); });
      if (!valid) {
        bad();
        continue;
      }
      std::vector<std::string>& f = *fields;
      // The name is first in the line but last in SmithRow, hence the order of the indexes.
      reading.Rows.push_back({std::move(f[1]), *percent, std::move(f[3]), std::move(f[4]),
                              std::move(f[0])});
    } else {
      // The earlier format: "N\field", N from 1.
      const std::size_t slash = key.find_first_of("\\/");
      const std::optional<std::uint64_t> index =
          slash == std::string_view::npos ? std::nullopt : DecimalOf<std::uint64_t>(key.substr(0, slash));
      const std::string_view field = slash == std::string_view::npos ? key : key.substr(slash + 1);
      const bool known = field == "fee" || field == "percent" || field == "from" ||
                         field == "to" || field == "name";
      // A missing or zero number, an unknown field or an undecodable value makes the line bad
      // before any row is created for it.
      std::optional<std::string> read = index && *index >= 1 && known ? IniValue(value) : std::nullopt;
      std::optional<std::uint32_t> percent;
      if (read && field == "percent") {
        percent = DecimalOf<std::uint32_t>(*read);
        if (!percent) read.reset();
      }
      if (!read) {
        bad();
        continue;
      }
      earlier = true;
      // The first good line of a number creates its row and the others fill it in, in any order. A
      // row whose percent line is missing keeps 0 and is judged with the percents at the end.
      SmithRow& row = numbered[*index];
      if (field == "fee") row.Fee = std::move(*read);
      if (field == "from") row.From = std::move(*read);
      if (field == "to") row.To = std::move(*read);
      if (field == "name") row.Name = std::move(*read);
      if (field == "percent") row.Percent = *percent;
    }
  }

  // The earlier format's rows follow the lines of this one, by their numbers.
  std::uint64_t lastNumber = 0;
  // The map goes through its keys in ascending numeric order, so row 10 follows row 9 wherever
  // their lines stood, and lastNumber ends as the highest number.
  for (auto& [index, row] : numbered) {
    reading.Rows.push_back(std::move(row));
    lastNumber = index;
  }

  // The count given against the rows there: this format counts its "smith=" lines, the
  // earlier one numbered its rows 1..size.
  const bool any = smithLines > 0 || !numbered.empty();
  // A missing count matters only when there were rows; an empty section without one is no damage.
  if (!count) {
    reading.CountMissing = any;
  } else if (const std::optional<std::int64_t> n = DecimalOf<std::int64_t>(*count); !n) {
    reading.CountNotANumber = true;
  } else {
    reading.Count = *n;
    // Comparing the highest number as well finds gaps: rows 1 and 3 with "size=2" match in number,
    // but 3 is not 2. The test for a negative count comes first, as the conversion to unsigned
    // would turn it into a huge number.
    const std::uint64_t held = earlier ? numbered.size() : smithLines;
    reading.CountDisagrees =
        *n < 0 || static_cast<std::uint64_t>(*n) != held || (earlier && lastNumber != held);
  }
  // A row whose percent is not one of the list's is left out: written back, it would make the
  // file unreadable again at every start. The copy kept aside holds it.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < reading.Rows.size(); ++i) {
    if (!IsListedPercent(reading.Rows[i].Percent)) {
      // The index noted is the place before rows are dropped: with percents 10, 15 and 20 it is 1,
      // shown to the user as 2. The count was compared above, so leaving rows out here does not
      // also make it disagree.
      Note(reading.UnlistedPercentRows, reading.UnlistedPercentCount, i);
    } else {
      if (kept != i) reading.Rows[kept] = std::move(reading.Rows[i]);
      ++kept;
    }
  }
  reading.Rows.resize(kept);
  return reading;
}

// Gathers one part for each kind of damage and joins them with "; ". It covers the same conditions
// as Whole, so the text is empty exactly when Whole is true; a new kind of damage has to be added
// to both.
std::string SmithListTextProblems(const SmithListTextReading& reading) {
  std::vector<std::string> parts;
  if (!reading.Found && reading.LinesElsewhere > 0) {
    parts.push_back("в нем нет списка кузнецов (раздела [smiths])");
  } else if (reading.LinesElsewhere > 0) {
    parts.push_back("строк вне списка кузнецов: " +
                    ChartNumber(static_cast<std::int64_t>(reading.LinesElsewhere)));
  }
  if (reading.BadLineCount > 0) {
    parts.push_back(std::string(reading.BadLineCount == 1 ? "не разобрана строка "
                                                          : "не разобраны строки ") +
                    NamedNumbers(reading.BadLines, reading.BadLineCount));
  }
  // Counted after the rows with unlisted percents were dropped, so it is the number of smiths the
  // caller really gets.
  const std::string rows = ChartNumber(static_cast<std::int64_t>(reading.Rows.size()));
  if (reading.CountMissing) {
    parts.push_back("не записано, сколько в нем кузнецов (прочитано: " + rows + ")");
  } else if (reading.CountNotANumber) {
    parts.push_back("число кузнецов в нем записано не числом (прочитано: " + rows + ")");
  } else if (reading.CountDisagrees) {
    parts.push_back("записано кузнецов: " + ChartNumber(reading.Count) + ", прочитано: " + rows);
  }
  if (reading.UnlistedPercentCount > 0) {
    parts.push_back(std::string(reading.UnlistedPercentCount == 1 ? "у кузнеца " : "у кузнецов ") +
                    NamedNumbers(Plus1(reading.UnlistedPercentRows), reading.UnlistedPercentCount) +
                    " процент ремонта не из списка, и " +
                    (reading.UnlistedPercentCount == 1 ? "он не прочитан" : "они не прочитаны"));
  }
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out += "; ";
    out += part;
  }
  return out;
}

}  // namespace calc
