/*
 * Converts paths between QString and std::filesystem, and words the reasons for failed reads and
 * writes. A WriteError becomes a SaveError in two steps: its path and reason are turned into text,
 * then the first constructor sets both into one sentence.
 */
#include "file_error.h"

#include <QDir>
#include <QFile>

#include "files/read_file.h"
#include "files/whole_file.h"

namespace ui {

using namespace Qt::StringLiterals;

std::filesystem::path FilesystemPath(const QString& path) {
#ifdef Q_OS_WIN
  // Wide characters, since a narrow string would be read in the system's code page.
  return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString FromFilesystemPath(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
  return QString::fromStdWString(path.native());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

QString ShownPath(const QString& path) { return QDir::toNativeSeparators(path); }

namespace {

// The system's words end with a period on some systems ("Access denied." on Windows): the
// message that quotes them ends the sentence itself.
QString SystemReason(int code) {
  QString reason = qt_error_string(code);
  while (reason.endsWith(u'.')) reason.chop(1);
  return reason;
}

}  // namespace

QString ReadReason(const files::ReadError& error) {
  return error.IsNotRegularFile() ? u"это не обычный файл"_s : SystemReason(error.Code());
}

QString WriteReason(const files::WriteError& error) {
  return error.IsNotRegularFile() ? u"это не обычный файл"_s : SystemReason(error.Code());
}

// Both values go into one arg() call, so a path that itself holds "%2" is not filled with the
// reason. The text is kept as UTF-8, which ReportCurrentError reads back.
SaveError::SaveError(const QString& path, const QString& reason)
    : Error(u"Не удалось сохранить файл «%1»: %2"_s.arg(QDir::toNativeSeparators(path), reason)
                .toStdString()) {}

SaveError::SaveError(const files::WriteError& error)
    : SaveError(FromFilesystemPath(error.Path()),
                WriteReason(error)) {}

}  // namespace ui
