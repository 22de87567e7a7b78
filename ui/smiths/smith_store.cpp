/*
 * Keeps the list of smiths in one file that several running copies of the program may share.
 * known_ holds the bytes last read or written, and comparing them with the file tells Save and
 * Changed whether another copy wrote it since. Load, Save and Changed all turn bytes into rows
 * through Take, which sets a partly read file aside before Write replaces it. writes_ turns false
 * for the rest of the run, while failing_ lasts until a write succeeds. Messages pile up until
 * TakeMessage collects them; the note stays for display.
 */
#include "smith_store.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <chrono>
#include <new>

#include "calc/smith_list_text.h"
#include "calc/text_encoding.h"
#include "files/read_file.h"
#include "files/whole_file.h"
#include "ui/kit/file_error.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {

// Long enough for another program's update of a large list; short enough never to look hung.
constexpr std::chrono::milliseconds kLockPatience{1000};

QString Quoted(const QString& path) { return u"«"_s + ShownPath(path) + u"»"_s; }

}  // namespace

QString DefaultSmithStorePath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u"/smiths.ini"_s;
}

SmithStore::SmithStore(QString path) : path_(std::move(path)) {}

QString SmithStore::TakeMessage() { return std::exchange(message_, QString()); }

void SmithStore::Tell(const QString& message) {
  // One call can leave two messages, as when a file is read in part and writing it again then
  // fails; both are kept, a blank line apart.
  message_ = message_.isEmpty() ? message : message_ + u"\n\n"_s + message;
}

std::vector<calc::SmithRow> SmithStore::Load() {
  std::vector<calc::SmithRow> rows = Read();
  // Skipped when reading has already said that changes are not saved, so the user is not told
  // twice.
  if (writes_ && !failing_) CheckWritable();
  return rows;
}

std::vector<calc::SmithRow> SmithStore::Read() {
  // With no known bytes, a file that appears later differs from known_, and Save joins it instead
  // of writing over it.
  known_.reset();
  try {
    return Take(files::ReadWholeFile(FilesystemPath(path_)));
  } catch (const files::ReadError& error) {
    // A missing file is a normal first start: writes_ stays true and the first Save creates it.
    if (error.IsMissing()) return {};
    writes_ = false;
    note_ = u"Список кузнецов не прочитан, и изменения в нем не сохраняются: %1: %2."_s.arg(
        Quoted(path_), ReadReason(error));
  } catch (const std::bad_alloc&) {
    writes_ = false;
    note_ = u"Список кузнецов не прочитан, и изменения в нем не сохраняются: %1 не помещается "
            u"в памяти."_s.arg(Quoted(path_));
  }
  Tell(note_);
  return {};
}

void SmithStore::CheckWritable() {
  try {
    files::CheckWritable(FilesystemPath(path_));
  } catch (const files::WriteError& error) {
    // Each change still tries its write, and the note goes once one succeeds.
    failing_ = true;
    note_ = u"Изменения списка кузнецов не сохраняются: в файл %1 нельзя записать: %2."_s.arg(
        Quoted(FromFilesystemPath(error.Path())), WriteReason(error));
    Tell(note_);
  }
}

std::vector<calc::SmithRow> SmithStore::Take(const std::string& bytes) {
  calc::SmithListTextReading reading = calc::ReadSmithListText(calc::FileTextAsUtf8(bytes));
  if (reading.Whole()) {
    known_ = bytes;
    // A member of a local is not moved by a plain return, so std::move spares a copy of the rows.
    return std::move(reading.Rows);
  }
  const QString problems = QString::fromStdString(calc::SmithListTextProblems(reading));
  const QString read = u"Список кузнецов %1 прочитан не весь: %2."_s.arg(Quoted(path_), problems);
  QString aside;
  if (!KeepAside(bytes, &aside)) {
    // Without a copy of it, the file is not written over.
    writes_ = false;
    note_ = u"Изменения списка кузнецов не сохраняются: его файл прочитан не весь."_s;
    Tell(read + u" Его копию сохранить не удалось (%1), поэтому изменения списка не "
                u"сохраняются."_s.arg(aside));
    return std::move(reading.Rows);
  }
  const QString kept = reading.Rows.empty()
                          ? u"Ни одного кузнеца из него прочитать не удалось"_s
                          : u"Прочитанные кузнецы (%1) остались в списке"_s.arg(reading.Rows.size());
  Tell(read + u" "_s + kept + u", а файл, каким он был, сохранен как %1."_s.arg(Quoted(aside)));
  // Set before Write, so that if the write fails the next Save still knows the file on disk as the
  // one read here, and does not take it for another program's and set it aside again. A successful
  // Write puts its own text in known_.
  known_ = bytes;
  Write(reading.Rows);
  return std::move(reading.Rows);
}

bool SmithStore::KeepAside(const std::string& bytes, QString* nameOrReason) {
  const QFileInfo store(path_);
  const QString suffix = store.suffix().isEmpty() ? QString() : u"."_s + store.suffix();
  for (int n = 1; n < 1000; ++n) {
    // For smiths.ini the names tried are smiths-unreadable.ini, smiths-unreadable-2.ini and so on
    // up to -999.
    const QString name = store.dir().filePath(store.completeBaseName() + u"-unreadable"_s +
                                              (n > 1 ? u"-%1"_s.arg(n) : QString()) + suffix);
    // exists() follows links and is false for a link whose target is gone, so links are tested
    // separately; a write through one would land elsewhere.
    if (QFileInfo::exists(name) || QFileInfo(name).isSymLink()) continue;
    try {
      files::WriteWholeFile(FilesystemPath(name), bytes);
    } catch (const files::WriteError& error) {
      *nameOrReason = WriteReason(error);
      return false;
    }
    *nameOrReason = name;
    return true;
  }
  *nameOrReason = u"все имена заняты"_s;
  return false;
}

bool SmithStore::Write(const std::vector<calc::SmithRow>& rows) {
  const std::string text = calc::SmithListText(rows);
  try {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    files::WriteWholeFile(FilesystemPath(path_), text);
  } catch (const files::WriteError& error) {
    const QString line = u"Изменения списка кузнецов не сохраняются: не удалось сохранить файл "
                         u"%1: %2."_s.arg(Quoted(FromFilesystemPath(error.Path())), WriteReason(error));
    // Told on the first failure of a row of them; later ones just refresh the note.
    if (!failing_) Tell(line);
    failing_ = true;
    note_ = line;
    return false;
  }
  known_ = text;
  // Clears the note about failed writes and leaves one of another kind standing.
  if (failing_) note_.clear();
  failing_ = false;
  return true;
}

// An empty result means the caller's list stands, whether or not it could be written; a list
// returned must replace the caller's.
std::optional<std::vector<calc::SmithRow>> SmithStore::Save(
    const std::vector<calc::SmithRow>& rows, std::span<const calc::SmithListEdit> edits) {
  if (!writes_) return std::nullopt;
  if (!failing_) note_.clear();
  // The lock file lies beside the store, so the folder has to exist before the lock is taken.
  QDir().mkpath(QFileInfo(path_).absolutePath());
  // Held until the function returns, so reading, comparing and writing count as one step for other
  // copies that take the lock.
  const files::UpdateLock lock(FilesystemPath(path_ + u".lock"_s), kLockPatience);

  std::optional<std::string> now;
  try {
    now = files::ReadWholeFile(FilesystemPath(path_));
  } catch (const files::ReadError& error) {
    // A file taken away since is written again; one that cannot be read is left alone.
    if (!error.IsMissing()) {
      const QString line = u"Изменения списка кузнецов не сохраняются: %1: %2."_s.arg(
          Quoted(path_), ReadReason(error));
      if (!failing_) Tell(line);
      failing_ = true;
      note_ = line;
      return std::nullopt;
    }
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  // Either the file is gone or it is as this store left it, so the caller's rows can be written as
  // they are.
  if (!now || now == known_) {
    Write(rows);
    return std::nullopt;
  }

  // Another program wrote the file since: its list, with these edits made again on it.
  std::vector<calc::SmithRow> merged = Take(*now);
  if (!writes_) return merged;
  // Oldest first, each edit rebased on the list that already holds the ones before it.
  for (const calc::SmithListEdit& edit : edits) calc::ApplyEdit(merged, calc::RebaseEdit(edit, merged));
  Write(merged);
  if (!failing_) note_ = u"Список объединен с изменениями, сделанными в другой копии программы."_s;
  return merged;
}

// Gives the same outside change once, since Take updates known_. A read that fails here, a missing
// file included, passes silently and leaves the shown list alone; Save does the telling for a file
// it cannot read.
std::optional<std::vector<calc::SmithRow>> SmithStore::Changed() {
  if (!writes_) return std::nullopt;
  try {
    std::string now = files::ReadWholeFile(FilesystemPath(path_));
    if (now == known_) return std::nullopt;
    return Take(now);
  } catch (const files::ReadError&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace ui
