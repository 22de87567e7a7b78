#include "show_command.h"

#ifdef _WIN32
#include <windows.h>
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
