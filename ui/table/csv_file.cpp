#include "csv_file.h"

#include "calc/table_export.h"
#include "ui/kit/file_dialog.h"
#include "ui/kit/file_error.h"

namespace ui {

using namespace Qt::StringLiterals;

void SaveTableAsCsv(QWidget* parent, const calc::ResultTable& table) {
  const QString path = AskFileToSave(parent, {u"Сохранить как CSV"_s, u"SaveCsvDialog"_s,
                                              u"Файлы CSV (*.csv)"_s, u"csv"_s, u"Ремонты.csv"_s});
  if (!path.isEmpty()) WriteCsvFile(path, table);
}

void WriteCsvFile(const QString& path, const calc::ResultTable& table) {
  SaveWholeFile(path, calc::TableAsCsv(table));
}

}  // namespace ui
