#pragma once

#include <QString>
#include <optional>
#include <string>

#include "calc/item_file.h"

class QWidget;

namespace ui {

// Item files as every window that offers them reads and writes them: their dialogs, which
// share one last folder for the run, and the files themselves (the text is the core's,
// calc/item_file.h).

// "Открыть предмет": an existing file, "Предметы (*.json)" first; empty when cancelled.
QString AskItemFileToOpen(QWidget* parent);
// "Сохранить предмет", offering "<name>.json" ("Предмет.json" for no name); ".json" is added to
// a bare name. *withSmiths tells whether the user chose the type "Предмет и список кузнецов".
// Empty when cancelled.
QString AskItemFileToSave(QWidget* parent, const QString& name, bool* withSmiths);

// A file read: its item, or the message that names the file and what is wrong with it, "Не
// удалось открыть файл «PATH»: …." (a folder, a file that is not a regular one, one too large
// or unreadable, or a text the core refuses). Nothing is read from a pipe or a device.
struct ItemFileOpening {
  std::optional<calc::ItemFile> File;
  QString Message;
};
ItemFileOpening ReadItemFileAt(const QString& path);

// Writes the item whole or not at all (files::WriteWholeFile); throws SaveError.
void WriteItemFileAt(const QString& path, const calc::ItemFile& file);

// The item's name a file gives it when saved: its name without the suffix, cut to the longest
// name an item file holds, with no character that would break its line.
std::string ItemNameOfFile(const QString& path);

}  // namespace ui
