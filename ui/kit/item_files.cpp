#include "item_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "file_dialog.h"
#include "files/whole_file.h"
#include "save_error.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {

const QString kFilter = u"Предмет (*.json)"_s;
const QString kFilterWithSmiths = u"Предмет и список кузнецов (*.json)"_s;

// The folder of the last item file chosen in the run, by any window.
QString& LastFolder() {
  static QString folder;
  return folder;
}

QString Refused(const QString& path, const QString& problem) {
  return u"Не удалось открыть файл «%1»: %2."_s.arg(
      QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), problem);
}

}  // namespace

QString AskItemFileToOpen(QWidget* parent) {
  const FileKind kind{u"OpenItemDialog"_s, u"Открыть предмет"_s,
                      {u"Предметы (*.json)"_s, u"Все файлы (*)"_s}, {}, &LastFolder()};
  return AskFileToOpen(parent, kind);
}

QString AskItemFileToSave(QWidget* parent, const QString& name, bool* withSmiths) {
  const FileKind kind{u"SaveItemDialog"_s, u"Сохранить предмет"_s, {kFilter, kFilterWithSmiths},
                      u"json"_s, &LastFolder()};
  int filter = 0;
  const QString chosen =
      AskFileToSave(parent, kind, (name.isEmpty() ? u"Предмет"_s : name) + u".json"_s, &filter);
  *withSmiths = filter == 1;
  return chosen;
}

ItemFileOpening ReadItemFileAt(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir()) return {std::nullopt, Refused(path, u"это папка"_s)};
  // A pipe or a device could hold the reading up for ever.
  if (info.exists() && !info.isFile()) return {std::nullopt, Refused(path, u"это не обычный файл"_s)};
  if (info.size() > static_cast<qint64>(calc::kItemFileLimit)) {
    return {std::nullopt, Refused(path, QString::fromStdString(calc::TooLargeProblem()))};
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {std::nullopt, Refused(path, file.errorString())};
  const QByteArray bytes = file.read(static_cast<qint64>(calc::kItemFileLimit) + 1);
  if (file.error() != QFileDevice::NoError) {
    return {std::nullopt, Refused(path, file.errorString())};
  }
  calc::ItemFileReading reading =
      calc::ReadItemFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!reading.File) return {std::nullopt, Refused(path, QString::fromStdString(reading.Problem))};
  return {std::move(reading.File), {}};
}

void WriteItemFileAt(const QString& path, const calc::ItemFile& file) {
  const std::string text = calc::WriteItemFile(file);
  try {
    files::WriteWholeFile(FilesystemPath(path), text);
  } catch (const files::WriteError& error) {
    throw SaveError(error);
  }
}

std::string ItemNameOfFile(const QString& path) {
  QString name;
  for (const QChar c : QFileInfo(path).completeBaseName()) {
    if (c.category() != QChar::Other_Control) name += c;
  }
  // Characters, not UTF-16 units: a pair of surrogates is one.
  QString cut;
  qsizetype characters = 0;
  for (qsizetype i = 0; i < name.size() && characters < static_cast<qsizetype>(calc::kItemNameLimit);
       ++i, ++characters) {
    cut += name[i];
    if (name[i].isHighSurrogate() && i + 1 < name.size()) cut += name[++i];
  }
  return cut.toStdString();
}

}  // namespace ui
