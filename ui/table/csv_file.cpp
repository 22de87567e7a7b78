#include "csv_file.h"

#include "calc/table_export.h"
#include "files/whole_file.h"
#include "ui/kit/file_dialog.h"

namespace ui {

using namespace Qt::StringLiterals;

void SaveTableAsCsv(QWidget* parent, const calc::ResultTable& table) {
  const QString path = AskFileToSave(parent, {u"Сохранить как CSV"_s, u"SaveCsvDialog"_s,
                                              u"Файлы CSV (*.csv)"_s, u"csv"_s, u"Ремонты.csv"_s});
  if (!path.isEmpty()) WriteCsvFile(path, table);
}

void WriteCsvFile(const QString& path, const calc::ResultTable& table) {
  const std::string csv = calc::TableAsCsv(table);
  try {
    files::WriteWholeFile(FilesystemPath(path), csv);
  } catch (const files::WriteError& error) {
    throw SaveError(error);
  }
}

}  // namespace ui
