#include "csv_file.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>

#include "calc/table_export.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {

// The native dialog where the platform has one; Qt's own one, labelled in Russian, elsewhere.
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
  dialog.selectFile(u"Ремонты.csv"_s);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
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
  const std::string csv = calc::TableAsCsv(table);
  const auto size = static_cast<qint64>(csv.size());
  QSaveFile file(path);
  file.setDirectWriteFallback(false);  // never write over the old file in place
  if (!file.open(QIODevice::WriteOnly) || file.write(csv.data(), size) != size ||
      !file.commit()) {
    throw SaveError(path, file.errorString());
  }
}

}  // namespace ui
