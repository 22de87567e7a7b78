#pragma once

#include <QFont>

class QCoreApplication;

namespace ui {

// The window's font: "MS Sans Serif" with 11 px characters (8 pt at 96 dpi), or where that is
// missing the first of its stand-ins that is installed, named as such. The layout is in
// pixels, so the font is too.
QFont WindowFont();
// 16 px (12 pt), for the totals (bold) and the separator.
QFont LargeFont(bool bold);
// The font bold, drawn bold on every platform: on Windows unhinted, as Qt then draws it
// through DirectWrite; GDI drew the stand-ins' bold face at these sizes hinted as thin as the
// regular one (seen under Wine).
QFont Bold(QFont font);

// Where "MS Sans Serif" is the window's font, the characters it lacks come from the stand-ins
// in turn. A stand-in itself gets no such list: with one, Qt would gather the system's
// fall-backs for each of the window's fonts as it loads them, not only when a character is
// missing. Once, at start-up.
void SubstituteWindowFont();

// Qt takes the application's font from the desktop's theme again when the theme changes, but
// no longer once the font has been set, as ScopedApplicationFont does: from then on this does
// it. Once, at start-up.
void FollowThemeFont(QCoreApplication& app);

// Makes the given font the application's while it lives, then puts the application's back.
// Only the font that new fonts and text layouts start from changes: widgets are not told,
// and the fonts Qt keeps for widget classes (menus, boxes) stay. Afterwards the application's
// font follows the desktop's theme as if it had never been set (FollowThemeFont).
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
