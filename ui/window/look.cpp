#include "look.h"

#include <QApplication>

#include "qt_translations.h"
#include "ui/table/file_dialog.h"

namespace ui {

using namespace Qt::StringLiterals;

void SetUpApplication(QApplication& app) {
  app.setApplicationName(u"Ferrulac"_s);
  app.setApplicationVersion(QStringLiteral(TOLVENAR_VERSION));
  LoadQtTranslations(app);
  KeepNoFileDialogState();
  // Where "MS Sans Serif" is missing: its TrueType successor, else sans fonts of the same
  // metrics as Arial that carry Cyrillic.
  QFont::insertSubstitutions(u"MS Sans Serif"_s, {u"Microsoft Sans Serif"_s, u"Liberation Sans"_s,
                                                  u"Arimo"_s, u"Arial"_s});
}

QFont WindowFont() {
  QFont font(u"MS Sans Serif"_s);
  font.setPixelSize(11);
  font.setStyleHint(QFont::SansSerif);
  // Windows' "MS Sans Serif" is a raster font of 13, 16 and 20 px: Qt would take 13 px for
  // 11, fall back for letters outside its code page at that larger size and cut the labels,
  // and could not scale it with the screen. Its TrueType successor is the first stand-in.
  font.setStyleStrategy(QFont::ForceOutline);
  return font;
}

QFont LargeFont(bool bold) {
  QFont font = WindowFont();
  font.setPixelSize(16);
  font.setBold(bold);
  return font;
}

}  // namespace ui
