/*
 * An event filter on the application object sees key presses before the widgets they are meant
 * for, and turns a plain Enter on a focused push button into a click.
 */
#include "enter_presses_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "handler_guard.h"

namespace ui {
namespace {

class EnterPressesButton final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // The keypad's Enter carries KeypadModifier, so that bit is masked out; Ctrl+Enter or
    // Shift+Enter is left alone.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr || !button->hasFocus() || button->autoDefault() || button->isDefault()) {
      return false;
    }
    if (!key->isAutoRepeat()) RunGuarded(button->window(), [button] { button->click(); });
    // An auto-repeat is consumed too, only without a click.
    return true;
  }
};

}  // namespace

void PressButtonsOnEnter(QApplication& app) { app.installEventFilter(new EnterPressesButton(&app)); }

}  // namespace ui
