#include "escape_closes.h"

#include <QKeyEvent>
#include <QWidget>

#include "handler_guard.h"

namespace ui {

namespace {

// On the window itself, so it sees the keys its controls leave, as its keyPressEvent would.
class EscapeCloser final : public QObject {
 public:
  explicit EscapeCloser(QWidget* window) : QObject(window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || event->type() != QEvent::KeyPress ||
        !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
      return false;
    }
    RunGuarded(window_, [this] { window_->close(); });
    return true;
  }

 private:
  QWidget* window_;
};

}  // namespace

void CloseOnEscape(QWidget* window) { window->installEventFilter(new EscapeCloser(window)); }

}  // namespace ui
