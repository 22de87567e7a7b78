#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace ui {

// What a file dialog of the program asks with: its title and object name, its filter of file
// types, the suffix added to a name without one, and the name it suggests.
struct FileDialogTexts {
  QString title;
  QString objectName;
  QString filter;
  QString suffix;
  QString name;
};

// Asks for a file to write, with the native dialog where the platform has one and Qt's own,
// labelled in Russian, elsewhere: centred over `parent`'s window, in the user's documents
// folder at first and then in the folder of the last file chosen in the run by any of the
// program's file dialogs. An existing file is replaced only after the dialog's question. A new
// name longer than its folder takes is taken, so that the write says why it fails. Empty when
// the user cancels.
QString AskFileToSave(QWidget* parent, const FileDialogTexts& texts);
// The same for a file to read, which must be there.
QString AskFileToOpen(QWidget* parent, const FileDialogTexts& texts);

// Shows the size and date columns of Qt's own file dialog in Russian, as the rest of it is:
// Qt formats them in the system's locale. Sizes the detail view's columns for Russian texts,
// so that none is cut. Nothing for a native dialog.
void ShowFileColumnsInRussian(QFileDialog& dialog);

}  // namespace ui
