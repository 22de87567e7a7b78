#pragma once

class QWidget;

namespace ui {

// Escape closes `window` (a window of its own beside the main window) when none of its
// controls takes the key for itself, as a table's open editor does; inside the guard.
void CloseOnEscape(QWidget* window);

}  // namespace ui
