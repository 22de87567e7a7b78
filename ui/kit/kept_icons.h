#pragma once

class QApplication;

namespace ui {

// The application's style, as it was, with each of its standard icons (the file dialog's
// buttons and file kinds, the boxes' question and warning signs, ...) made once for the run
// instead of at every use, and made again when the desktop's theme changes. Qt files every
// drawing of an icon in its shared pixmap cache under a name made of that icon's own key and
// never forgets the name, so icons made anew for each dialog would grow the program by a few
// kilobytes a dialog for as long as it runs. Once, at start-up.
void KeepStandardIcons(QApplication& app);

}  // namespace ui
