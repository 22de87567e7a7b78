#include "app_icon.h"

#include <QFile>
#include <QtEndian>

namespace app {

QImage ReadMaskedIcon(const QString& path) {
  QImage image(path);
  QFile file(path);
  if (image.isNull() || !file.open(QIODevice::ReadOnly)) return image;
  const QByteArray ico = file.readAll();
  const auto at = [&ico](qsizetype offset, auto zero) {
    using T = decltype(zero);
    return offset + qsizetype(sizeof(T)) <= ico.size() ? qFromLittleEndian<T>(ico.constData() + offset)
                                                       : zero;
  };
  const auto offset = static_cast<qsizetype>(at(18, quint32{}));  // of the first image
  const auto bits = at(offset + 14, quint16{});
  if (bits < 16 || bits > 24 || image.width() != at(offset + 4, qint32{})) return image;

  // The mask follows the colour rows; both are stored bottom-up, rows padded to 4 bytes.
  const int w = image.width();
  const int h = image.height();
  const qsizetype colourRow = (qsizetype(w) * bits + 31) / 32 * 4;
  const qsizetype maskRow = (qsizetype(w) + 31) / 32 * 4;
  const qsizetype mask = offset + 40 + colourRow * h;
  if (mask + maskRow * h > ico.size()) return image;
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uchar*>(ico.constData() + mask + maskRow * (h - 1 - y));
    auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      if (row[x / 8] & (0x80 >> (x % 8))) pixels[x] = qRgba(0, 0, 0, 0);
    }
  }
  return image;
}

QIcon ApplicationIcon() {
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(ReadMaskedIcon(kIconResource)));
  for (const int size : {16, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/tolvenar-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace app
