/*
 * Builds the one-sentence text of a failed save.
 */
#include "save_error.h"

#include <QDir>

#include "file_dialog.h"
#include "files/whole_file.h"

namespace ui {

using namespace Qt::StringLiterals;

// Both values go into one arg call, so a "%2" within the path is not taken for the reason's place.
SaveError::SaveError(const QString& path, const QString& reason)
    : Error(u"Не удалось сохранить файл «%1»: %2"_s.arg(QDir::toNativeSeparators(path), reason)
                .toStdString()) {}

SaveError::SaveError(const files::WriteError& error)
    : SaveError(FromFilesystemPath(error.Path()),
                error.IsNotRegularFile() ? u"это не обычный файл"_s
                                         : qt_error_string(error.Code())) {}

}  // namespace ui
