#include "smith_store.h"

#include <QSettings>
#include <QStandardPaths>

#include "calc/percents.h"

namespace ui {

using namespace Qt::StringLiterals;

namespace {
const QString kArray = u"smiths"_s;
const QString kFee = u"fee"_s;
const QString kPercent = u"percent"_s;
const QString kFrom = u"from"_s;
const QString kTo = u"to"_s;
}  // namespace

QString DefaultSmithStorePath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u"/smiths.ini"_s;
}

std::vector<calc::SmithRow> LoadSmiths(const QString& path) {
  QSettings store(path, QSettings::IniFormat);
  if (store.status() != QSettings::NoError) return {};
  std::vector<calc::SmithRow> rows;
  const int count = store.beginReadArray(kArray);
  for (int i = 0; i < count; ++i) {
    store.setArrayIndex(i);
    bool ok = false;
    const uint percent = store.value(kPercent).toUInt(&ok);
    if (!ok || !calc::IsListedPercent(percent)) continue;
    rows.push_back({store.value(kFee).toString().toStdString(), percent,
                    store.value(kFrom).toString().toStdString(),
                    store.value(kTo).toString().toStdString()});
  }
  store.endArray();
  return rows;
}

bool SaveSmiths(const QString& path, const std::vector<calc::SmithRow>& rows) {
  QSettings store(path, QSettings::IniFormat);
  store.remove(kArray);
  store.beginWriteArray(kArray, static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const calc::SmithRow& row = rows[static_cast<std::size_t>(i)];
    store.setArrayIndex(i);
    store.setValue(kFee, QString::fromStdString(row.Fee));
    store.setValue(kPercent, row.Percent);
    store.setValue(kFrom, QString::fromStdString(row.From));
    store.setValue(kTo, QString::fromStdString(row.To));
  }
  store.endArray();
  store.sync();
  return store.status() == QSettings::NoError;
}

}  // namespace ui
