#pragma once

#include <span>
#include <string>
#include <vector>

#include "smith_list.h"

// The list of "Подбор кузнецов" in an item file: the one place that knows a row's keys, so
// that a field added to SmithRow is added to the file here alone. A row is
// {"fee": 11776, "percent": 60} for every repair, or with "from" and "to" for some, and
// "name" last when the smith has one.
namespace calc::item_file {

struct Source;

// What keeps the rows' texts out of a file ("кузнец 2 списка: …"), or the empty text: a fee
// or a range that is not a number, one end of a range without the other, a percent not in
// the list, an empty range.
std::string SmithRowsProblem(std::span<const SmithRow> rows);

// The "smiths" array, one row a line, indented as the file's members.
void AppendSmithRows(std::string& out, std::span<const SmithRow> rows);

// The "smiths" array of a file; each row gets the texts the smiths' window shows for it.
std::vector<SmithRow> ReadSmithRows(Source& source);

}  // namespace calc::item_file
