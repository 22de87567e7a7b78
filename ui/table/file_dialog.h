#pragma once

class QFileDialog;

namespace ui {

// Shows the size and date columns of Qt's own file dialog in Russian, as the rest of it is:
// Qt formats them in the system's locale. Sizes the detail view's columns for Russian texts,
// so that none is cut. Nothing for a native dialog.
void ShowFileColumnsInRussian(QFileDialog& dialog);

}  // namespace ui
