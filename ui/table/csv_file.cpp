#include "csv_file.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>

#include <cerrno>
#endif

#include "calc/table_export.h"
#include "file_dialog.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {

// As many links as QSaveFile follows before it gives up and replaces the link itself.
constexpr int kMaxLinkDepth = 128;

// The folder of the last file chosen in the run; empty before the first.
QString& LastFolder() {
  static QString folder;
  return folder;
}

// The user's documents at first, then the folder of the last file chosen in the run, as long
// as it is there; the home folder where there are no documents.
QString StartFolder() {
  if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir()) return LastFolder();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// The native dialog where the platform has one; Qt's own one, labelled in Russian, elsewhere.
// Centred over the main window, as a dialog with a parent is.
QString AskCsvFileName(QWidget* parent) {
  QFileDialog dialog(parent, u"Сохранить как CSV"_s);
  dialog.setObjectName(u"SaveCsvDialog"_s);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(u"Файлы CSV (*.csv)"_s);
  dialog.setDefaultSuffix(u"csv"_s);
  dialog.setLabelText(QFileDialog::LookIn, u"Папка:"_s);
  dialog.setLabelText(QFileDialog::FileName, u"Имя файла:"_s);
  dialog.setLabelText(QFileDialog::FileType, u"Тип файла:"_s);
  dialog.setLabelText(QFileDialog::Accept, u"Сохранить"_s);
  dialog.setLabelText(QFileDialog::Reject, u"Отмена"_s);
  dialog.setDirectory(StartFolder());
  dialog.selectFile(u"Ремонты.csv"_s);
  ShowFileColumnsInRussian(dialog);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QString chosen = dialog.selectedFiles().value(0);
  if (!chosen.isEmpty()) LastFolder() = QFileInfo(chosen).absolutePath();
  return chosen;
}

// Whether `path`, followed through its links as QSaveFile follows them, is a regular file, a
// folder (for which QSaveFile has a reason of its own) or nothing yet. Anything else (a
// device, a pipe, a socket, a loop of links) would be replaced by the rename.
bool IsRegularOrAbsent(const QString& path) {
  QFileInfo target(path);
  for (int depth = 0; target.isSymLink() && depth < kMaxLinkDepth; ++depth) {
    target.setFile(target.symLinkTarget());
  }
  if (target.isSymLink()) return false;
  return !target.exists() || target.isFile() || target.isDir();
}

// Qt's text for the file's failure; the system's own for its last error where Qt has none.
QString ReasonOf(const QFileDevice& file) {
  return file.error() != QFileDevice::NoError ? file.errorString() : qt_error_string();
}

// What the system still holds of the file goes to the disk now, while a failure can still
// stop the rename: commit() syncs as well, but ignores the result. A file system that cannot
// sync at all is no failure.
void SyncToDisk(const QString& path, QFileDevice& file) {
#ifdef Q_OS_WIN
  if (FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()))) != 0 ||
      GetLastError() == ERROR_INVALID_FUNCTION) {
    return;
  }
#else
  if (::fsync(file.handle()) == 0 || errno == EINVAL || errno == ENOTSUP || errno == ENOSYS) {
    return;
  }
#endif
  throw SaveError(path, qt_error_string());
}

}  // namespace

SaveError::SaveError(const QString& path, const QString& reason)
    : Error(u"Не удалось сохранить файл «%1»: %2"_s.arg(QDir::toNativeSeparators(path), reason)
                .toStdString()) {}

void SaveTableAsCsv(QWidget* parent, const calc::ResultTable& table) {
  const QString path = AskCsvFileName(parent);
  if (!path.isEmpty()) WriteCsvFile(path, table);
}

void WriteCsvFile(const QString& path, const calc::ResultTable& table) {
  if (!IsRegularOrAbsent(path)) throw SaveError(path, u"это не обычный файл"_s);
  const std::string csv = calc::TableAsCsv(table);
  QSaveFile file(path);
  file.setDirectWriteFallback(false);  // never write over the old file in place
  // Unbuffered, so that every byte reaches the kernel here and a failure is seen here:
  // QSaveFile renames its file even when the flush that commit() does first has failed.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    throw SaveError(path, file.errorString());
  }
  // A write may take only part of its bytes (the disk filling up, a size limit); the write
  // of the rest then fails with the system's reason.
  const char* data = csv.data();
  for (auto left = static_cast<qint64>(csv.size()); left > 0;) {
    const qint64 written = file.write(data, left);
    if (written <= 0) throw SaveError(path, ReasonOf(file));
    data += written;
    left -= written;
  }
  if (!file.flush()) throw SaveError(path, ReasonOf(file));
  SyncToDisk(path, file);
  if (!file.commit()) throw SaveError(path, ReasonOf(file));
}

}  // namespace ui
