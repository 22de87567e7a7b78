#include "qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

namespace {

// Qt 6 names the kind of an entry in the file dialog's type column ("Folder", "Drive") under
// the context "QAbstractFileIconProvider"; its Russian catalogue still has those texts only
// under the context they had in Qt 5, "QFileDialog". This one looks them up there.
class FileKindTranslator : public QTranslator {
 public:
  FileKindTranslator(const QTranslator& qtbase, QObject* parent)
      : QTranslator(parent), qtbase_(qtbase) {}

  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
    return qtbase_.translate("QFileDialog", source, disambiguation, n);
  }
  bool isEmpty() const override { return false; }

 private:
  const QTranslator& qtbase_;
};

}  // namespace

bool LoadQtTranslations(QCoreApplication& app) {
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  auto* translator = new QTranslator(&app);
  const QString folders[] = {
      QLibraryInfo::path(QLibraryInfo::TranslationsPath),
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
  };
  for (const QString& folder : folders) {
    if (translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
      // Installed later, so asked first.
      QCoreApplication::installTranslator(new FileKindTranslator(*translator, &app));
      return true;
    }
  }
  delete translator;
  return false;
}

}  // namespace ui
