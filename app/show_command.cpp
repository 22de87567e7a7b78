#include "show_command.h"

#include <QWidget>

#ifdef _WIN32
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include "ui/kit/handler_guard.h"
#endif

namespace app {

Qt::WindowStates WindowStateForShowCommand(int showCommand) {
  switch (showCommand) {
    case kShowMaximized: return Qt::WindowMaximized;
    case kShowMinimized:
    case kMinimize:
    case kShowMinNoActive:
    case kForceMinimize: return Qt::WindowMinimized;
    default: return Qt::WindowNoState;
  }
}

#ifdef _WIN32
namespace {

// Watches the window from its minimised start to its first restore and puts it back at the
// place Windows gave it as a normal window when it was minimised, its stored place. Under
// Wine the restore comes right after the window is minimised, and the place set then is the
// one the window restores to.
class FirstRestore final : public QAbstractNativeEventFilter {
 public:
  explicit FirstRestore(HWND window) : window_(window) {}

  bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->hwnd != window_ || msg->message != WM_SIZE) return false;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (msg->wParam == SIZE_MINIMIZED && !iconic_ && GetWindowPlacement(window_, &placement)) {
      iconic_ = true;
      place_ = placement.rcNormalPosition;
    }
    if (msg->wParam == SIZE_RESTORED && iconic_) {
      ui::RunGuarded(nullptr, [this] {
        SetWindowPos(window_, nullptr, place_.left, place_.top, place_.right - place_.left,
                     place_.bottom - place_.top, SWP_NOZORDER | SWP_NOACTIVATE);
      });
      QCoreApplication::instance()->removeNativeEventFilter(this);
      delete this;
    }
    return false;
  }

 private:
  HWND window_;
  RECT place_{};
  bool iconic_ = false;
};

}  // namespace
#endif

void ShowInStartState(QWidget& window, Qt::WindowStates state) {
#ifdef _WIN32
  if (state & Qt::WindowMinimized) {
    QCoreApplication::instance()->installNativeEventFilter(
        new FirstRestore(reinterpret_cast<HWND>(window.winId())));
  }
#endif
  // A window first shown minimised gets SW_SHOWMINNOACTIVE from Qt's windows platform; showing
  // it "without activating" would turn that into SW_SHOWNOACTIVATE, a normal window.
  window.setWindowState(state);
  window.show();
}

int StartupShowCommand() {
#ifdef _WIN32
  // Qt's entry point drops the show command, so read it back from the start-up info.
  STARTUPINFOW info{};
  info.cb = sizeof info;
  GetStartupInfoW(&info);
  if (info.dwFlags & STARTF_USESHOWWINDOW) return info.wShowWindow;
#endif
  return -1;
}

}  // namespace app
