#include "look.h"

#include <QApplication>
#include <QFontDatabase>


namespace ui {

using namespace Qt::StringLiterals;

namespace {

// "MS Sans Serif" where it is installed; else its TrueType successor, else sans fonts of the
// same metrics as Arial that carry Cyrillic.
const QStringList& StandIns() {
  static const QStringList families = {u"MS Sans Serif"_s, u"Microsoft Sans Serif"_s,
                                       u"Liberation Sans"_s, u"Arimo"_s, u"Arial"_s};
  return families;
}

// The first of them the font database holds. Asked for by that name, Qt loads it at once;
// asked for a missing family, it first gathers the system's fall-backs for it, which costs
// as much as loading all the window's fonts.
const QString& WindowFamily() {
  static const QString family = [] {
    QStringList installed = QFontDatabase::families();
    for (QString& name : installed) {
      if (const qsizetype foundry = name.indexOf(u" ["_s); foundry >= 0) name.truncate(foundry);
    }
    for (const QString& name : StandIns()) {
      if (installed.contains(name, Qt::CaseInsensitive)) return name;
    }
    return StandIns().front();
  }();
  return family;
}

}  // namespace

void SubstituteWindowFont() { QFont::insertSubstitutions(StandIns().front(), StandIns().mid(1)); }

QFont WindowFont() {
  QFont font(WindowFamily());
  font.setPixelSize(11);
  font.setStyleHint(QFont::SansSerif);
  // Windows' "MS Sans Serif" is a raster font of 13, 16 and 20 px: Qt would take 13 px for
  // 11, fall back for letters outside its code page at that larger size and cut the labels,
  // and could not scale it with the screen. Its TrueType successor is the next stand-in.
  font.setStyleStrategy(QFont::ForceOutline);
  return font;
}

QFont LargeFont(bool bold) {
  QFont font = WindowFont();
  font.setPixelSize(16);
  return bold ? Bold(font) : font;
}

QFont Bold(QFont font) {
  font.setBold(true);
#ifdef Q_OS_WIN
  font.setHintingPreference(QFont::PreferNoHinting);
#endif
  return font;
}

namespace {

// The theme's font is what Qt starts from, or the font database's default.
class ThemeFontFollower final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ThemeChange) {
      QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    }
    return false;
  }
};

}  // namespace

void FollowThemeFont(QCoreApplication& app) { app.installEventFilter(new ThemeFontFollower(&app)); }

// QGuiApplication's own setter: QApplication's would drop the widget classes' fonts and tell
// every widget.
ScopedApplicationFont::ScopedApplicationFont(const QFont& font) : saved_(QGuiApplication::font()) {
  QGuiApplication::setFont(font);
}

ScopedApplicationFont::~ScopedApplicationFont() { QGuiApplication::setFont(saved_); }

}  // namespace ui
