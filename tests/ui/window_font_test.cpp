#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QtTest>

#include "app/program_settings.h"
#include "ui/kit/look.h"

using namespace Qt::StringLiterals;

// The window's fonts as the platform's own font database resolves them (on Windows its GDI
// fonts, raster ones among them): outline faces that carry Cyrillic, so that they scale with
// the screen's DPI and every letter of a label is drawn in the one face the layout measured.
class WindowFontTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void fontIsScalableAndCyrillic_data() {
    QTest::addColumn<QFont>("font");
    QTest::newRow("window") << ui::WindowFont();
    QTest::newRow("large") << ui::LargeFont(false);
    QTest::newRow("large bold") << ui::LargeFont(true);
  }

  void fontIsScalableAndCyrillic() {
    QFETCH(QFont, font);
    const QFontInfo info(font);
    const QByteArray face = (info.family() + u' ' + info.styleName()).toUtf8();
    QVERIFY2(QFontDatabase::isSmoothlyScalable(info.family(), info.styleName()), face.constData());
    const QRawFont raw = QRawFont::fromFont(font);
    for (const char16_t letter : u"АЖЯажяЁё") {
      if (letter != 0) QVERIFY2(raw.supportsCharacter(QChar(letter)), face.constData());
    }
  }
};

int main(int argc, char* argv[]) {
#ifdef _WIN32
  // Windows' own fonts, not the offscreen platform's folder of TrueType files.
  qputenv("QT_QPA_PLATFORM", "windows");
#endif
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const auto app = app::MakeApplication(argc, argv);
  WindowFontTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_font_test.moc"
