#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

class QFileDialog;
class QWidget;

namespace ui {

// The program's file dialogs: the native one where the platform has one, Qt's own in Russian
// elsewhere, centred over the window that asks. Each kind of file remembers, for the run, the
// folder of the last file chosen; the first dialog of a kind opens in the user's documents
// (the home folder where there are none).

// Shows the size and date columns of Qt's own file dialog in Russian, as the rest of it is:
// Qt formats them in the system's locale. Sizes the detail view's columns for Russian texts,
// so that none is cut. Nothing for a native dialog.
void ShowFileColumnsInRussian(QFileDialog& dialog);

// One kind of file a dialog asks for.
struct FileKind {
  QString dialogName;   // the dialog's object name
  QString title;
  QStringList filters;  // the name filters, the first chosen when it opens
  QString suffix;       // added to a name saved without one
  QString* lastFolder;  // where the kind's last folder is kept for the run
};

// A file name to save to, "suggested" first; a name that is there already is replaced only
// after Qt's question is answered "Да". Empty when the user cancels. `filter` gets the index
// of the name filter chosen. Qt's own dialog takes a name longer than its folder does (Qt
// greys its button out without a word), so that the save says why it cannot be written.
QString AskFileToSave(QWidget* parent, const FileKind& kind, const QString& suggested,
                      int* filter = nullptr);
// An existing file to open; empty when the user cancels.
QString AskFileToOpen(QWidget* parent, const FileKind& kind);

// A path of Qt's as the system takes it, and back.
std::filesystem::path FilesystemPath(const QString& path);
QString FromFilesystemPath(const std::filesystem::path& path);

}  // namespace ui
