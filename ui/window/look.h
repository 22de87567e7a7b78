#pragma once

#include <QFont>

class QApplication;

namespace ui {

// Application-wide set-up shared by the program and every tool that shows the window: the
// application title that boxes take as their caption, Qt's own texts in Russian, and the
// font stand-ins.
void SetUpApplication(QApplication& app);

// The window's font: "MS Sans Serif" with 11 px characters (8 pt at 96 dpi), or where that is
// missing the first of its stand-ins that is installed, named as such. The layout is in
// pixels, so the font is too.
QFont WindowFont();
// 16 px (12 pt), for the totals (bold) and the separator.
QFont LargeFont(bool bold);

// Makes the given font the application's while it lives, then puts the application's back.
// Only the font that new fonts and text layouts start from changes: widgets are not told,
// and the fonts Qt keeps for widget classes (menus, boxes) stay. Afterwards the application's
// font follows the desktop's theme as if it had never been set.
class ScopedApplicationFont {
 public:
  explicit ScopedApplicationFont(const QFont& font);
  ~ScopedApplicationFont();
  ScopedApplicationFont(const ScopedApplicationFont&) = delete;
  ScopedApplicationFont& operator=(const ScopedApplicationFont&) = delete;

 private:
  QFont saved_;
};

}  // namespace ui
