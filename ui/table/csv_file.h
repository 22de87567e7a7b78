#pragma once

#include <QString>

#include "calc/result_table.h"
#include "ui/kit/file_error.h"

class QWidget;

namespace ui {

// Asks for a file name with the save dialog ("Сохранить как CSV", "*.csv" files, the suffix
// added when missing), which opens centred over `parent`'s window in the user's documents
// folder, then in the folder of the last file chosen in the run, and saves the table's
// visible rows there as CSV; nothing when the user cancels. A failed save throws SaveError.
void SaveTableAsCsv(QWidget* parent, const calc::ResultTable& table);

// Writes the table's visible rows to `path` as CSV, whole or not at all
// (files::WriteWholeFile): a failed save leaves an older file as it was. Throws SaveError.
void WriteCsvFile(const QString& path, const calc::ResultTable& table);

}  // namespace ui
