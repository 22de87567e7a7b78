#include "app_icon.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <array>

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

namespace {

// The program's icon with its images decoded when a size is first asked for, not when it is
// made: a window shows one or two of its sizes, and the platform asks only for those. Each
// request goes to an icon of the one image that Qt's own icon of them all would choose, so it
// gives the same pixmaps.
class DeferredIconEngine final : public QIconEngine {
 public:
  DeferredIconEngine() = default;

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Image(size).pixmap(size, 1.0, mode, state);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPaintDevice* device = painter->device();
    const qreal ratio = device != nullptr ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    QSize actual = kImages[Best(size)].size;
    if (actual.width() > size.width() || actual.height() > size.height()) {
      actual.scale(size, Qt::KeepAspectRatio);
    }
    return actual;
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    QList<QSize> sizes;
    if (mode == QIcon::Normal && state == QIcon::Off) {
      for (const Entry& entry : kImages) sizes << entry.size;
    }
    return sizes;
  }
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("DeferredIconEngine"); }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  struct Entry {
    QSize size;
    const char16_t* png;  // none for the .ico with its mask, which comes first
  };
  static constexpr std::size_t kCount = 6;
  static inline const Entry kImages[kCount] = {
      {{32, 32}, nullptr},                      {{16, 16}, u":/icons/tolvenar-16.png"},
      {{48, 48}, u":/icons/tolvenar-48.png"},   {{64, 64}, u":/icons/tolvenar-64.png"},
      {{128, 128}, u":/icons/tolvenar-128.png"}, {{256, 256}, u":/icons/tolvenar-256.png"},
  };

  // Qt's choice: the smallest image at least as large as asked, else the largest.
  static std::size_t Best(const QSize& size) {
    const auto area = [](const QSize& s) { return qint64(s.width()) * s.height(); };
    std::size_t best = 0;
    for (std::size_t i = 1; i < kCount; ++i) {
      const qint64 a = area(kImages[i].size);
      const qint64 b = area(kImages[best].size);
      const qint64 wanted = area(size);
      if (std::min(a, b) >= wanted ? a <= b : a >= b) best = i;
    }
    return best;
  }

  const QIcon& Image(const QSize& size) {
    const std::size_t at = Best(size);
    QIcon& icon = decoded_[at];
    if (icon.isNull()) {
      const Entry& entry = kImages[at];
      if (entry.png == nullptr) {
        icon.addPixmap(QPixmap::fromImage(ReadMaskedIcon(kIconResource)));
      } else {
        icon.addFile(QString::fromUtf16(entry.png), entry.size);
      }
    }
    return icon;
  }

  std::array<QIcon, kCount> decoded_;
};

}  // namespace

QIcon ApplicationIcon() { return QIcon(new DeferredIconEngine); }

}  // namespace app
