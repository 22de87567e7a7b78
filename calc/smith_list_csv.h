#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "smith_list.h"

namespace calc {

// The list of smiths as a CSV file that spreadsheets open as a table: the conventions of the
// result table's CSV (table_export.h: the UTF-8 byte-order mark, ";" between fields, "\r\n"
// after each row, quotes where a field needs them), the column titles first ("Имя", "За
// ремонт", "%Ремонта", "Ремонты с", "по"), the percent as the list writes it ("60%").
std::string SmithListAsCsv(std::span<const SmithRow> rows);

// What a CSV file of smiths gave: every row it could read, in order, and the lines (1-based,
// of the file) of the rows it could not, the first kNoted of them and how many.
struct SmithCsvReading {
  static constexpr std::size_t kNoted = 5;

  std::vector<SmithRow> Rows;
  std::vector<std::size_t> BadLines;
  std::size_t BadLineCount = 0;
};

// Reads a CSV file of smiths, also as a spreadsheet saves it again: in UTF-8 with or without
// its mark, in UTF-16 or in Windows-1251; fields separated by ";", "," or a tab (the one the
// first line holds most of outside quotes); lines ending in "\r\n", "\n" or "\r". A first
// line of column titles says which column is which, in any order, the name's left out if it
// wants; without it the columns are the name (when there are five or three), the fee, the
// percent, and "с" and "по" (when there are four or five). The percent reads as "60%", "60",
// "60 %" or "0,6"; the other fields lose the blanks around them. A line whose percent is not
// one of the list's, or that has too few fields, is left out and counted.
SmithCsvReading ReadSmithListCsv(std::string_view bytes);

// "строки 3 и 7 не прочитаны" for the lines left out; empty when there are none.
std::string SmithCsvProblems(const SmithCsvReading& reading);

}  // namespace calc
