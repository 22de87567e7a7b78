#pragma once

#include <QString>
#include <vector>

#include "calc/smith_list.h"

namespace ui {

// The list of smiths kept between runs: an ini file read and written through QSettings, at
// an explicit path. The program's start-up points Qt's default settings at /dev/null, so that
// the file dialog keeps nothing; this store names its own file instead.

// smiths.ini in the user's configuration folder of the program.
QString DefaultSmithStorePath();

// The list as last saved; empty, without a word, when the store is missing or unreadable.
// A row whose percent is not one of the list's is left out.
std::vector<calc::SmithRow> LoadSmiths(const QString& path);

// Replaces the stored list; false when it could not be written. The window says nothing then:
// the list is only a convenience, and the next change tries again.
bool SaveSmiths(const QString& path, const std::vector<calc::SmithRow>& rows);

}  // namespace ui
