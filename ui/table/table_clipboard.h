#pragma once

#include "calc/result_table.h"

class QAbstractItemView;

namespace ui {

// The current cell's text on the clipboard, as Ctrl+C in the grid puts it there.
void CopyCurrentCell(const QAbstractItemView& view);

// Every visible row of the table, the header row first, on the clipboard as tab-separated
// lines that a spreadsheet pastes as the same table.
void CopyTable(const calc::ResultTable& table);

}  // namespace ui
