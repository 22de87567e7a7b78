#pragma once

#include <Qt>

class QWidget;

namespace app {

// Windows' start-up show commands (SW_*), by value, so that the mapping builds everywhere.
inline constexpr int kShowMinimized = 2;      // SW_SHOWMINIMIZED: Wine's `start /min`, shortcuts
inline constexpr int kShowMaximized = 3;      // SW_SHOWMAXIMIZED and SW_MAXIMIZE
inline constexpr int kMinimize = 6;           // SW_MINIMIZE
inline constexpr int kShowMinNoActive = 7;    // SW_SHOWMINNOACTIVE: cmd's `start /min`
inline constexpr int kForceMinimize = 11;     // SW_FORCEMINIMIZE

// The state the window is first shown in for a start-up show command: minimised for every
// minimising command, maximised for the maximising one; every other command (and none) shows
// it as stored.
Qt::WindowStates WindowStateForShowCommand(int showCommand);

// The show command this process was started with, where the platform has one; -1 otherwise.
int StartupShowCommand();

// Shows the window for the first time in `state`. Started minimised on Windows, it comes back
// at the place it was made at when first restored: a window shown minimised at once has no
// place of its own to go back to (seen under Wine: it came back lower and further left).
void ShowInStartState(QWidget& window, Qt::WindowStates state);

}  // namespace app
