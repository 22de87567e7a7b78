#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "result_table.h"

namespace calc {

// The visible rows of the table (RowCount of them, the header row first) and its five columns,
// as text that spreadsheets take as the same table. Numbers are written as the grid shows
// them; an empty cell is an empty field; every row ends in a line break.
enum class TableText {
  // For the clipboard: fields separated by tabs, rows by "\n". A field holding a tab, a quote
  // or a line break is quoted, its quotes doubled, as spreadsheets quote what they copy.
  TabSeparated,
  // For a CSV file that spreadsheets set up for Russian open as they are (they expect ";" and
  // need the byte-order mark to read UTF-8) and others read too: the byte-order mark, fields
  // separated by ";", rows by "\r\n", and a field holding ";", a quote or a line break quoted
  // with its quotes doubled.
  Csv,
};

// Where the text goes as it is made: into room the sink gives, a piece at a time, so that it
// can be written into the string that keeps it, or on into a file, without a copy in between.
template <typename Char>
class TableTextSink {
 public:
  // The text goes on at the start of the room returned, which holds at least `count`
  // characters; what was written into the room given before, up to `end`, is the text's.
  // The first call has an `end` of null.
  virtual std::span<Char> Room(Char* end, std::size_t count) = 0;
  // The text ends at `end`, in the last room given.
  virtual void Done(Char* end) = 0;

 protected:
  ~TableTextSink() = default;
};

// The text into `sink`: UTF-8 for char, UTF-16 for char16_t. A few tens of nanoseconds a row:
// a stretch of rows from the same ranges is written a row at a time with no cell looked up,
// its calculation's states computed in turn, its repair numbers counted up as text, and the
// percent and fee of a range formatted once.
void WriteTableText(const ResultTable& table, TableText text, TableTextSink<char>& sink);
void WriteTableText(const ResultTable& table, TableText text, TableTextSink<char16_t>& sink);

// The same, whole, in UTF-8.
std::string TableAsTabSeparated(const ResultTable& table);
std::string TableAsCsv(const ResultTable& table);

// Those conventions, for any other table the program writes as CSV.
inline constexpr std::string_view kCsvStart = "\xEF\xBB\xBF";
inline constexpr char kCsvSeparator = ';';
inline constexpr std::string_view kCsvLineEnd = "\r\n";
// Appends one field as TableAsCsv writes one: quoted, its quotes doubled, where it must be.
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace calc
