#pragma once

#include <QString>

#include "calc/errors.h"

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

}  // namespace ui
