#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "smith_list.h"

namespace calc {

// The list of smiths as text: what the smiths' store keeps (smiths.ini) and what any other file
// of the program may hold of it, as a section of its own. In UTF-8, lines ending in "\n":
//
//   [smiths]
//   format=2
//   count=2
//   smith=Иван;11776;60;;
//   smith=;5000;30;1;40
//
// One "smith=" line per row, in list order: its name, fee, percent, "с" and "по", each field
// with "\\" for a backslash, "\;" for a semicolon and "\xHH" for a control character (below
// U+0020, and U+007F). "count" is how many rows the section holds: a reader that finds fewer
// knows the text was cut. A later format may add fields after the fifth; this one ignores them.
// Lines starting with ";" or "#" are comments.
//
// The reader also reads the list as the program kept it before, through QSettings' INI format:
// "[smiths]" with "N\fee", "N\percent", "N\from" and "N\to" for rows N = 1..size and "size",
// its values quoted and escaped as QSettings writes them. Its time is in proportion to the
// text, whatever count or size the text claims.

// The section, from "[smiths]" on.
std::string SmithListSection(std::span<const SmithRow> rows);
// The section after a comment line that says what the file is: the store's whole text.
std::string SmithListText(std::span<const SmithRow> rows);

// What a reading found. Rows holds every row it could read, in order; a row read from the
// earlier format with a field missing has that field empty (a percent of 0). What it could not
// read is counted, so that nothing is dropped without a word.
struct SmithListTextReading {
  static constexpr std::size_t kNoted = 5;  // lines and rows named at most, of each kind

  std::vector<SmithRow> Rows;
  bool Found = false;  // a "[smiths]" section was there
  // The lines (1-based) of the section that hold nothing it can read: the first kNoted, and
  // how many there are.
  std::vector<std::size_t> BadLines;
  std::size_t BadLineCount = 0;
  // Lines outside the section, which another file's reader may take (the store counts them
  // as unreadable).
  std::size_t LinesElsewhere = 0;
  // The count or size the section gives, when that is not the number of rows it holds: none
  // written, or another number (a negative one or one past 64 bits as 0 with CountNotANumber).
  bool CountMissing = false;
  bool CountDisagrees = false;
  bool CountNotANumber = false;
  std::int64_t Count = 0;
  // Rows (0-based, in the text) whose percent is not one of the list's, left out of Rows: the
  // first kNoted, and how many.
  std::vector<std::size_t> UnlistedPercentRows;
  std::size_t UnlistedPercentCount = 0;

  // Nothing left out or doubtful: what the text holds is exactly Rows. An empty text is whole.
  bool Whole() const;
};

// Reads the section "[smiths]" of a text in UTF-8; other sections are left to their readers.
SmithListTextReading ReadSmithListText(std::string_view text);

// What a reading that is not whole left out, in Russian, for a message: "не разобраны строки
// 3, 7 и 12 из 20 …; записано кузнецов: 7, прочитано: 5".
std::string SmithListTextProblems(const SmithListTextReading& reading);

}  // namespace calc
