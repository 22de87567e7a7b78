/*
 * Checks that the application icon offers the same sizes and draws the same pixels as a reference
 * icon built here with every image loaded up front. Each data row gives one size and mode, and
 * both icons are then asked for their actual size, pixmaps at two device pixel ratios and a direct
 * painting. The reference is rebuilt for each row, so no pixmap cached by one row's icons serves
 * the next.
 */
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QtTest>

#include "app_icon.h"

namespace {

// The icon as made before its images were decoded on demand: every one of them at once.
QIcon EveryImageAtOnce() {
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(app::ReadMaskedIcon(app::kIconResource)));
  // 32 is not in the list because the masked icon added above supplies that size; startup_test.cpp
  // checks that it is 32 x 32.
  for (const int size : {16, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/tolvenar-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

QImage Painted(const QIcon& icon, int size, QIcon::Mode mode) {
  // The canvas is larger than the target, so stray drawing outside it is compared too: for size 16
  // it is 23 x 19 and the target covers 19 x 16 from (2, 1). The target is 3 pixels wider than the
  // size, which makes the centring matter.
  QImage image(size + 7, size + 3, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents, so without this fill two equal paintings could differ in
  // the margins.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  icon.paint(&painter, QRect(2, 1, size + 3, size), Qt::AlignCenter, mode);
  return image;
}

}  // namespace

class AppIconTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void availableSizesAreEveryImagesOwn() {
    const QIcon icon = app::ApplicationIcon();
    const QIcon expected = EveryImageAtOnce();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), expected.availableSizes());
    QCOMPARE(icon.availableSizes(QIcon::Disabled), expected.availableSizes(QIcon::Disabled));
  }

  // Every size a platform may ask for, in every mode, drawn alike.
  void pixmapsAreThoseOfEveryImageDecodedAtOnce_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QIcon::Mode>("mode");
    // Besides the icon's own sizes there are some between them (20, 200), one below the smallest
    // (8) and one above the largest (512), where an image has to be picked and perhaps scaled.
    for (const int size : {8, 16, 20, 24, 31, 32, 40, 48, 64, 96, 128, 200, 256, 512}) {
      for (const auto& [mode, name] : {std::pair{QIcon::Normal, "normal"},
                                       std::pair{QIcon::Disabled, "disabled"},
                                       std::pair{QIcon::Active, "active"},
                                       std::pair{QIcon::Selected, "selected"}}) {
        QTest::addRow("%d px %s", size, name) << size << mode;
      }
    }
  }

  void pixmapsAreThoseOfEveryImageDecodedAtOnce() {
    QFETCH(int, size);
    QFETCH(QIcon::Mode, mode);
    const QIcon icon = app::ApplicationIcon();
    const QIcon expected = EveryImageAtOnce();
    const QSize wanted(size, size);
    QCOMPARE(icon.actualSize(wanted, mode), expected.actualSize(wanted, mode));
    QCOMPARE(icon.pixmap(wanted, 1.0, mode).toImage(), expected.pixmap(wanted, 1.0, mode).toImage());
    const QPixmap sharp = icon.pixmap(wanted, 2.0, mode);
    // The ratio is compared on its own because the image comparison below is about pixels.
    QCOMPARE(sharp.devicePixelRatio(), expected.pixmap(wanted, 2.0, mode).devicePixelRatio());
    QCOMPARE(sharp.toImage(), expected.pixmap(wanted, 2.0, mode).toImage());
    QCOMPARE(Painted(icon, size, mode), Painted(expected, size, mode));
  }
};

int main(int argc, char* argv[]) {
  // This must come before the application object, which picks its platform plugin when
  // constructed. A platform already set in the environment is kept. QPixmap needs that object,
  // hence a main of its own.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  AppIconTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "app_icon_test.moc"
