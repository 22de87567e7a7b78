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
// added when missing), which opens centred over `parent`'s window in the user's documents
// folder, then in the folder of the last file chosen in the run, and saves the table's
// visible rows there as CSV; nothing when the user cancels. A failed save throws SaveError.
void SaveTableAsCsv(QWidget* parent, const calc::ResultTable& table);

// Writes the table's visible rows to `path` as CSV through a temporary file that replaces
// the old one only once all of it is on the disk, so a failed save leaves an older file as
// it was. A link is followed: the file it names is replaced and the link stays. A target
// that is neither a regular file nor absent (a device, a pipe, a socket) is refused and left
// as it is. Throws SaveError with the system's reason. The program writes no file in any
// other way.
void WriteCsvFile(const QString& path, const calc::ResultTable& table);

}  // namespace ui
