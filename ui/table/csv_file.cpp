#include "csv_file.h"

#include "calc/table_export.h"
#include "files/whole_file.h"
#include "ui/kit/file_dialog.h"

namespace ui {

using namespace Qt::StringLiterals;

void SaveTableAsCsv(QWidget* parent, const calc::ResultTable& table) {
  static QString lastFolder;  // of the last CSV file chosen in the run
  const FileKind csv{u"SaveCsvDialog"_s, u"Сохранить как CSV"_s, {u"Файлы CSV (*.csv)"_s},
                     u"csv"_s, &lastFolder};
  const QString path = AskFileToSave(parent, csv, u"Ремонты.csv"_s);
  if (!path.isEmpty()) WriteCsvFile(path, table);
}

void WriteCsvFile(const QString& path, const calc::ResultTable& table) {
  const std::string text = calc::TableAsCsv(table);
  try {
    files::WriteWholeFile(FilesystemPath(path), text);
  } catch (const files::WriteError& error) {
    throw SaveError(error);
  }
}

}  // namespace ui
