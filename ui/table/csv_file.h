#pragma once

#include <QString>

#include "calc/errors.h"
#include "calc/result_table.h"

class QWidget;

namespace files {
class WriteError;
}

namespace ui {

// A save that failed; the text names the file and the reason, in Russian.
class SaveError : public calc::Error {
 public:
  SaveError(const QString& path, const QString& reason);
  // A whole-file write's failure as the box shows it: the file's whole path once, and the
  // system's reason in Qt's words (Russian where Qt's catalogue has them), or "это не обычный
  // файл". Every file the program writes reports its failure so.
  explicit SaveError(const files::WriteError& error);
};

// Asks for a file name with the save dialog ("Сохранить как CSV", "*.csv" files, the suffix
// added when missing), which opens centred over `parent`'s window in the user's documents
// folder, then in the folder of the last file chosen in the run, and saves the table's
// visible rows there as CSV; nothing when the user cancels. A failed save throws SaveError.
void SaveTableAsCsv(QWidget* parent, const calc::ResultTable& table);

// Writes the table's visible rows to `path` as CSV, whole or not at all
// (files::WriteWholeFile): a failed save leaves an older file as it was. Throws SaveError.
void WriteCsvFile(const QString& path, const calc::ResultTable& table);

}  // namespace ui
