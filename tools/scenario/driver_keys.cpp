// The runner's commands of the keyboard and the windows: the menu bar, a key pressed in any
// control of any window, and where each window stands.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "box_closer.h"
#include "driver.h"
#include "ui/window/main_frame.h"
#include "ui/window/main_menu.h"

using namespace Qt::StringLiterals;

namespace scenario {

namespace {

// The control of that name in any shown window; any one when none is shown.
QWidget* FindControl(const QString& name) {
  QWidget* found = nullptr;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->objectName() != name) continue;
    if (widget->isVisible()) return widget;
    if (found == nullptr) found = widget;
  }
  return found;
}

// The name a user would tell a control by: its own, or that of the control it belongs to (a
// cell's editor is the list's, a scroll area's viewport its view's).
QString ControlName(const QWidget* widget) {
  if (widget != nullptr && !widget->isVisible()) return u"none"_s;  // its window is closed
  for (; widget != nullptr; widget = widget->parentWidget()) {
    const QString name = widget->objectName();
    if (!name.isEmpty() && !name.startsWith(u"qt_"_s)) return name;
  }
  return u"none"_s;
}

// Presses the key as a keyboard delivers it: a letter of any alphabet with its text, so that
// a menu's mnemonic finds it.
void PressKey(QWidget* receiver, QKeyCombination key) {
  const int code = key.key();
  const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
  if (code >= 0x80 && code < Qt::Key_Escape && !(modifiers & Qt::ControlModifier)) {
    QString text = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
    if (!(modifiers & Qt::ShiftModifier)) text = text.toLower();
    QTest::sendKeyEvent(QTest::Click, receiver, key.key(), text, modifiers);
    return;
  }
  QTest::keyClick(receiver, key.key(), modifiers);
}

}  // namespace

// Each menu opened as a click on its title opens it, so that its items are as they are then,
// and closed with Escape, which leaves the menu bar with a second one.
void Driver::Do(const Menu&) {
  QMenuBar& bar = frame_.Menu();
  for (QAction* title : bar.actions()) {
    QMenu* menu = title->menu();
    if (menu == nullptr) continue;
    out_ << "menu: " << title->text() << '\n';
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, bar.actionGeometry(title).center());
    if (!QTest::qWaitForWindowExposed(menu)) {
      out_ << "menu: " << title->text() << " did not open\n";
      continue;
    }
    for (const QAction* item : menu->actions()) {
      if (item->isSeparator()) {
        out_ << "menu:   ---\n";
        continue;
      }
      out_ << "menu:   " << item->text();
      if (!item->shortcut().isEmpty()) {
        out_ << "  " << item->shortcut().toString(QKeySequence::PortableText);
      }
      if (!item->isEnabled()) out_ << "  (disabled)";
      out_ << '\n';
    }
    QTest::keyClick(menu, Qt::Key_Escape);
  }
  if (bar.hasFocus()) QTest::keyClick(&bar, Qt::Key_Escape);
}

// The control's window is made active, the control takes the focus as it does from a click
// or Tab, and the key goes to whatever has the focus then. An open popup menu takes it
// itself.
void Driver::Do(const Press& press) {
  QWidget* control = FindControl(press.control);
  if (control == nullptr) {
    out_ << "refused: no control " << press.control << '\n';
    return;
  }
  if (!control->isEnabled()) {
    out_ << "refused: " << press.control << " is disabled\n";
    return;
  }
  PrintingCloser closer(out_);
  QWidget* receiver = control;
  if (control->windowType() != Qt::Popup) {
    // Asked of the window itself: Qt takes a window whose own window of its own is active
    // for an active one, and would not ask.
    QWidget* window = control->window();
    if (QApplication::activeWindow() != window && window->windowHandle() != nullptr) {
      window->windowHandle()->requestActivate();
      (void)QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
    }
    // A control that takes no focus (a label, the window itself) leaves it where it is.
    if (control->focusPolicy() != Qt::NoFocus) control->setFocus(Qt::OtherFocusReason);
    if (QApplication::focusWidget() != nullptr) receiver = QApplication::focusWidget();
  }
  PressKey(receiver, press.key);
  // A button's mnemonic presses it for a moment before it clicks.
  (void)QTest::qWaitFor(
      [] {
        for (QWidget* widget : QApplication::allWidgets()) {
          const auto* button = qobject_cast<QAbstractButton*>(widget);
          if (button != nullptr && button->isDown()) return false;
        }
        return true;
      },
      2000);
  QCoreApplication::processEvents();
  out_ << "focus: " << ControlName(QApplication::focusWidget()) << '\n';
  if (const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    out_ << "open menu: " << menu->title() << '\n';
  }
}

// The main window first, then the others by their titles; each with its screen's name, where
// it has one, and size, in the pixels of the window's own coordinates.
void Driver::Do(const Windows&) {
  QList<QWidget*> shown;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = widget->windowType();
    if (widget->isVisible() && (type == Qt::Window || type == Qt::Dialog)) shown << widget;
  }
  std::sort(shown.begin(), shown.end(), [this](const QWidget* a, const QWidget* b) {
    if ((a == &frame_) != (b == &frame_)) return a == &frame_;
    return a->windowTitle() < b->windowTitle();
  });
  for (const QWidget* window : shown) {
    const QRect frame = window->frameGeometry();
    const QScreen* screen = window->screen();
    out_ << "window [" << window->windowTitle() << "]: " << frame.x() << ',' << frame.y() << ' '
         << frame.width() << 'x' << frame.height() << " on ";
    if (!screen->name().isEmpty()) out_ << screen->name() << ' ';
    out_ << screen->geometry().width() << 'x' << screen->geometry().height() << '\n';
  }
}

}  // namespace scenario
