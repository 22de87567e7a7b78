#pragma once

#include <string>
#include <string_view>

#include "result_table.h"

namespace calc {

// The visible rows of the table (RowCount of them, the header row first) and its five columns,
// as text that spreadsheets take as the same table. Numbers are written as the grid shows
// them; an empty cell is an empty field; every row ends in a line break.

// For the clipboard: fields separated by tabs, rows by "\n". A field holding a tab, a quote
// or a line break is quoted, its quotes doubled, as spreadsheets quote what they copy.
std::string TableAsTabSeparated(const ResultTable& table);

// For a CSV file that spreadsheets set up for Russian open as they are (they expect ";" and
// need the byte-order mark to read UTF-8) and others read too: the UTF-8 byte-order mark,
// fields separated by ";", rows by "\r\n", and a field holding ";", a quote or a line break
// quoted with its quotes doubled.
std::string TableAsCsv(const ResultTable& table);

// Those conventions, for any other table the program writes as CSV.
inline constexpr std::string_view kCsvStart = "\xEF\xBB\xBF";
inline constexpr char kCsvSeparator = ';';
inline constexpr std::string_view kCsvLineEnd = "\r\n";
// Appends one field as TableAsCsv writes one: quoted, its quotes doubled, where it must be.
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace calc
