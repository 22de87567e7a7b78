#pragma once

#include <QString>

#include "calc/errors.h"
#include "calc/result_table.h"

class QWidget;

namespace ui {

// A save that failed; the text names the file and the reason, in Russian.
class SaveError : public calc::Error {
 public:
  SaveError(const QString& path, const QString& reason);
};

// Asks for a file name with the save dialog ("Сохранить как CSV", "*.csv" files, the suffix
// added when missing) and saves the table's visible rows there as CSV; nothing when the
// user cancels. A failed save throws SaveError.
void SaveTableAsCsv(QWidget* parent, const calc::ResultTable& table);

// Writes the table's visible rows to `path` as CSV through a temporary file that replaces
// the old one only once complete, so a failed save leaves an older file as it was. Throws
// SaveError. The program writes no file in any other way.
void WriteCsvFile(const QString& path, const calc::ResultTable& table);

}  // namespace ui
