/*
 * Asks for the path of an item file, reads or writes the file there, and derives an item's name
 * from a file's name. Reading hands a refusal back as a message in its result, while writing
 * returns nothing, so a failure can only reach the caller as an exception.
 */
#include "item_files.h"

#include <QDir>
#include <QFileInfo>

#include "file_dialog.h"
#include "file_error.h"
#include "files/read_file.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {

// `problem` comes without a final period, as the sentence adds its own.
QString Refused(const QString& path, const QString& problem) {
  return u"Не удалось открыть файл «%1»: %2."_s.arg(ShownPath(QFileInfo(path).absoluteFilePath()),
                                                    problem);
}

}  // namespace

QString AskItemFileToOpen(QWidget* parent) {
  return AskFileToOpen(parent, {u"Открыть предмет"_s, u"OpenItemDialog"_s,
                                u"Предметы (*.json);;Все файлы (*)"_s, {}, {}});
}

QString AskItemFileToSave(QWidget* parent, const QString& name, bool* withSmiths) {
  // Stays 0 when the dialog is cancelled, so `withSmiths` is written in every case and must not be
  // null; 1 is the second filter of the list below.
  int filter = 0;
  const QString chosen = AskFileToSave(
      parent,
      {u"Сохранить предмет"_s, u"SaveItemDialog"_s,
       u"Предмет (*.json);;Предмет и список кузнецов (*.json)"_s, u"json"_s,
       (name.isEmpty() ? u"Предмет"_s : name) + u".json"_s},
      &filter);
  *withSmiths = filter == 1;
  return chosen;
}

ItemFileOpening ReadItemFileAt(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir()) return {std::nullopt, Refused(path, u"это папка"_s)};
  // Told before the file is read, so that 100 MB are never held for nothing.
  if (info.isFile() && info.size() > static_cast<qint64>(calc::kItemFileLimit)) {
    return {std::nullopt, Refused(path, QString::fromStdString(calc::TooLargeProblem()))};
  }
  std::string bytes;
  // A path where nothing exists is neither folder nor file, so it passes both checks above and
  // gets this far.
  try {
    bytes = files::ReadWholeFile(FilesystemPath(path));
  } catch (const files::ReadError& error) {
    return {std::nullopt, Refused(path, ReadReason(error))};
  }
  calc::ItemFileReading reading = calc::ReadItemFile(bytes);
  if (!reading.File) return {std::nullopt, Refused(path, QString::fromStdString(reading.Problem))};
  return {std::move(reading.File), {}};
}

void WriteItemFileAt(const QString& path, const calc::ItemFile& file) {
  SaveWholeFile(path, calc::WriteItemFile(file));
}

std::string ItemNameOfFile(const QString& path) {
  QString name;
  for (const QChar c : QFileInfo(path).completeBaseName()) {
    // Dropped before the count below, so control characters use up none of the limit.
    if (c.category() != QChar::Other_Control) name += c;
  }
  // Characters, not UTF-16 units: a pair of surrogates is one.
  QString cut;
  qsizetype characters = 0;
  for (qsizetype i = 0; i < name.size() && characters < static_cast<qsizetype>(calc::kItemNameLimit);
       ++i, ++characters) {
    cut += name[i];
    // The inner ++i takes the low half along: a letter and an emoji are three UTF-16 units but
    // count as two characters, and the cut never falls inside a pair.
    if (name[i].isHighSurrogate() && i + 1 < name.size()) cut += name[++i];
  }
  return cut.toStdString();
}

}  // namespace ui
