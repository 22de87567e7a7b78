#pragma once

class QCoreApplication;

namespace ui {

// Makes the texts that come from Qt itself (the edits' context menus, the file dialog, …)
// Russian like the rest of the program, whatever the user's locale (start-up makes Russian the
// default locale, for the numbers and dates Qt formats). Looks for Qt's own
// "qtbase_ru" catalogue where Qt keeps its translations, then in "translations" beside
// the executable, where the portable Windows build carries it. False when none was found.
bool LoadQtTranslations(QCoreApplication& app);

}  // namespace ui
