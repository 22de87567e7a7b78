/*
 * Keeps a short list of paths in memory and mirrors it to an INI file. SetStore replaces the list
 * with the stored one, while Add and Remove edit it in memory and have Save rewrite the whole
 * array.
 */
#include "recent_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace ui {

using namespace Qt::StringLiterals;

namespace {
const QString kArray = u"RecentItemFiles"_s;
const QString kPath = u"path"_s;

// One spelling of a path, so that a file is listed once however it was reached.
QString Normal(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }
}  // namespace

QString DefaultSettingsPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u"/settings.ini"_s;
}

void RecentFiles::SetStore(const QString& path) {
  store_ = path;
  files_.clear();
  if (path.isEmpty()) return;
  QSettings store(path, QSettings::IniFormat);
  if (store.status() != QSettings::NoError) return;
  const int count = store.beginReadArray(kArray);
  for (int i = 0; i < count && files_.size() < kKept; ++i) {
    store.setArrayIndex(i);
    const QString file = store.value(kPath).toString();
    // Empty and repeated entries are skipped without counting towards kKept.
    if (!file.isEmpty() && !files_.contains(file)) files_ << file;
  }
  store.endArray();
}

void RecentFiles::Add(const QString& path) {
  const QString file = Normal(path);
  // A file already listed moves up: adding c to a, b, c gives c, a, b.
  files_.removeAll(file);
  files_.prepend(file);
  while (files_.size() > kKept) files_.removeLast();
  Save();
}

void RecentFiles::Remove(const QString& path) {
  if (files_.removeAll(Normal(path)) > 0) Save();
}

void RecentFiles::Save() const {
  if (store_.isEmpty()) return;
  QSettings store(store_, QSettings::IniFormat);
  // The old array goes first: after a drop from three files to two, the third one's key would
  // otherwise stay in the store.
  store.remove(kArray);
  store.beginWriteArray(kArray, static_cast<int>(files_.size()));
  for (int i = 0; i < files_.size(); ++i) {
    store.setArrayIndex(i);
    store.setValue(kPath, files_[i]);
  }
  store.endArray();
  store.sync();
}

}  // namespace ui
