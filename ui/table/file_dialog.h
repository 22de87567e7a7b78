#pragma once

class QFileDialog;

namespace ui {

// Qt's file dialogs keep their last folder, history and view in the settings all Qt programs
// share (~/.config/QtProject.conf on Linux). Where those are files, they are sent where
// nothing can be read or made, so the program keeps nothing between runs and reads nothing of
// other programs'. On Windows they live in the registry, which offers no such hook.
void KeepNoFileDialogState();

// Shows the size and date columns of Qt's own file dialog in Russian, as the rest of it is:
// Qt formats them in the system's locale. Sizes the detail view's columns for Russian texts,
// so that none is cut. Nothing for a native dialog.
void ShowFileColumnsInRussian(QFileDialog& dialog);

}  // namespace ui
