#include "kept_icons.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>
#include <map>
#include <tuple>

namespace ui {

namespace {

class KeptIconsStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap kind, const QStyleOption* option,
                     const QWidget* widget) const override {
    // An option may carry a state, a size or a direction of its own: drawn as asked.
    if (option != nullptr) return QProxyStyle::standardIcon(kind, option, widget);
    const Key key{kind, QGuiApplication::layoutDirection(),
                  widget != nullptr ? widget->devicePixelRatioF() : qApp->devicePixelRatio()};
    if (const auto kept = icons_.find(key); kept != icons_.end()) return kept->second;
    QIcon icon = QProxyStyle::standardIcon(kind, nullptr, widget);
    icons_.emplace(key, icon);
    return icon;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ThemeChange) icons_.clear();
    return QProxyStyle::eventFilter(watched, event);
  }

 private:
  using Key = std::tuple<int, int, qreal>;
  mutable std::map<Key, QIcon> icons_;
};

}  // namespace

void KeepStandardIcons(QApplication& app) {
  // Over a new copy of the style in use (the platform's, or one chosen with -style), which the
  // application owns from here on along with this one.
  QStyle* base = QStyleFactory::create(QApplication::style()->name());
  if (base == nullptr) return;
  auto* style = new KeptIconsStyle(base);
  QApplication::setStyle(style);
  app.installEventFilter(style);
}

}  // namespace ui
