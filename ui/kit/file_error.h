#pragma once

#include <QString>
#include <filesystem>

#include "calc/errors.h"

namespace files {
class ReadError;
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

// A file's path as files:: takes it, and back.
std::filesystem::path FilesystemPath(const QString& path);
QString FromFilesystemPath(const std::filesystem::path& path);

// The file's path in the form the program shows it (native separators).
QString ShownPath(const QString& path);

// Why a file could not be read, as a message says it after the file's name: "это не обычный
// файл", or the system's reason in Qt's words, without a final period.
QString ReadReason(const files::ReadError& error);
// The same for a write.
QString WriteReason(const files::WriteError& error);

}  // namespace ui
