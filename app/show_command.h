#pragma once

#include <Qt>

namespace app {

// Windows' start-up show commands that the program honours.
inline constexpr int kShowMaximized = 3;      // SW_SHOWMAXIMIZED
inline constexpr int kShowMinNoActive = 7;    // SW_SHOWMINNOACTIVE

// The state the window is first shown in for a start-up show command; every other command
// (and none) shows it as stored.
Qt::WindowStates WindowStateForShowCommand(int showCommand);

// The show command this process was started with, where the platform has one; -1 otherwise.
int StartupShowCommand();

}  // namespace app
