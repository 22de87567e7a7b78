#pragma once

#include <QString>
#include <QStringList>

namespace ui {

// The item files last opened or saved, newest first, as the file menu offers them. Kept in the
// program's own settings file (settings.ini beside smiths.ini) when it is given one; else for
// the run alone. Never in Qt's default settings, which the program points at /dev/null.
class RecentFiles {
 public:
  static constexpr int kKept = 6;

  // Reads the list kept at `path`; empty, without a word, when the file is missing or
  // unreadable. Every change is written there from then on.
  void SetStore(const QString& path);
  const QStringList& Files() const { return files_; }
  // To the top of the list, once; the oldest beyond kKept goes.
  void Add(const QString& path);
  void Remove(const QString& path);

 private:
  // A store that cannot be written says nothing: the list is a convenience.
  void Save() const;

  QString store_;
  QStringList files_;
};

// settings.ini in the user's configuration folder of the program, beside smiths.ini.
QString DefaultSettingsPath();

}  // namespace ui
