#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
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

  // Bold texts are drawn bold: the totals (stored bold) and the smiths' answer. On Windows
  // the stand-ins' bold face hinted at these sizes came out hardly heavier than the regular
  // one (under Wine 1.20 times its ink at 16 px, 0.94 times at 11 px); here it must draw with
  // clearly more ink (1.36 and 1.43 on Linux, 1.50 and 1.23 under Wine).
  void boldIsDrawnBold_data() {
    QTest::addColumn<QFont>("regular");
    QTest::addColumn<QFont>("bold");
    QTest::addColumn<double>("least");  // of the ink bold takes against regular
    QTest::newRow("totals") << ui::LargeFont(false) << ui::LargeFont(true) << 1.3;
    QTest::newRow("window") << ui::WindowFont() << ui::Bold(ui::WindowFont()) << 1.15;
  }

  void boldIsDrawnBold() {
    QFETCH(QFont, regular);
    QFETCH(QFont, bold);
    QFETCH(double, least);
    QVERIFY2(QFontInfo(bold).bold(), qPrintable(QFontInfo(bold).family()));
    const auto ink = [](const QFont& font) {
      QImage image(160, 40, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(image.rect(), Qt::AlignCenter, u"843998935 Себестоимость"_s);
      painter.end();
      double sum = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) sum += 255 - qGray(image.pixel(x, y));
      }
      return sum;
    };
    const double light = ink(regular);
    const double heavy = ink(bold);
    QVERIFY2(heavy > least * light, qPrintable(u"%1: %2 against %3"_s.arg(QFontInfo(bold).family())
                                                  .arg(heavy).arg(light)));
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
