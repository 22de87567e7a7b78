#pragma once

#include <QString>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/smith_list.h"
#include "calc/smith_list_edits.h"

namespace ui {

// smiths.ini in the user's configuration folder of the program.
QString DefaultSmithStorePath();

// The list of smiths kept between runs in one file, at an explicit path (the program points
// Qt's own settings at /dev/null, so that the file dialog keeps nothing). Its text is
// calc::SmithListText, which also reads the files earlier versions wrote through QSettings.
//
// - Read whole without waiting on anything (files::ReadWholeFile): a pipe, a socket, a device,
//   a folder or a file the user may not read gives an empty list and a message that names the
//   file and what is wrong, and the store then writes nothing for the run.
// - A file read only in part (cut, a count it does not hold, lines it cannot read, UTF-16 is
//   read as such) gives every row it could read; the file as it was is kept aside under a new
//   name beside it (smiths-unreadable.ini, -2, …), which the message gives, and the store is
//   written again with the rows read. The message is given once.
// - Written whole or not at all (files::WriteWholeFile: a non-regular target refused, links
//   followed), once per Save. A list that opens where it cannot be written (a read-only file
//   or folder) says so as it opens; a write that fails says once that changes are not saved,
//   and the note stays until one succeeds.
// - Two programs at once: each Save takes a lock (files::UpdateLock, smiths.ini.lock beside
//   the file), reads the file again, and when another program wrote it since, makes its own
//   edits again on that list (calc::RebaseEdit) and writes the two together; neither loses a
//   row, and a row is written whole or not at all.
// Time in proportion to the rows really there, whatever the file claims.
class SmithStore {
 public:
  explicit SmithStore(QString path);

  const QString& Path() const { return path_; }

  // The list as the file holds it, as the program starts; empty for a missing file.
  std::vector<calc::SmithRow> Load();

  // Writes the list `rows`, which `edits` (oldest first) made of the list last loaded or saved.
  // When another program changed the file since, gives the list written instead: the other
  // program's with these edits made again on it.
  std::optional<std::vector<calc::SmithRow>> Save(const std::vector<calc::SmithRow>& rows,
                                                  std::span<const calc::SmithListEdit> edits);

  // The file's list, when another program wrote it since the last Load or Save.
  std::optional<std::vector<calc::SmithRow>> Changed();

  // What to tell the user in a box, once: empty when there is nothing new.
  QString TakeMessage();
  // What stays true until it changes, for a line of the smiths' window: changes not saved, or
  // the list joined with another program's changes; empty when all is well.
  const QString& Note() const { return note_; }

 private:
  // The rows of the file, or none with a message where it cannot be read.
  std::vector<calc::SmithRow> Read();
  // The rows of bytes read from the file; a file not read whole is kept aside first.
  std::vector<calc::SmithRow> Take(const std::string& bytes);
  // A copy of bytes under a new name beside the store; the name, or the reason it failed.
  bool KeepAside(const std::string& bytes, QString* nameOrReason);
  bool Write(const std::vector<calc::SmithRow>& rows);
  // Whether a write could be made at all, said as the list opens.
  void CheckWritable();
  void Tell(const QString& message);

  QString path_;
  bool writes_ = true;  // false once a file it cannot read stands at the path
  bool failing_ = false;
  std::optional<std::string> known_;  // the bytes last read or written; none for no file
  QString message_;
  QString note_;
};

}  // namespace ui
