#include "program_settings.h"

#include <QFont>
#include <QLocale>
#include <QSettings>

#include "ui/kit/enter_presses_button.h"
#include "ui/kit/focus_window_links.h"
#include "ui/kit/helper_threads.h"
#include "ui/kit/kept_icons.h"
#include "ui/kit/look.h"
#include "ui/kit/qt_translations.h"

namespace app {

using namespace Qt::StringLiterals;

std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
  // One malloc arena for every thread, before Qt makes its first one, and large blocks given
  // back when freed (see SetUpMalloc).
  ui::SetUpMalloc();

  auto app = std::make_unique<QApplication>(argc, argv);

  // The program's one name: the application title, which every box takes as its caption, and
  // the name of the folder that keeps the list of smiths; and its desktop entry's id, which
  // names it to the desktop.
  QCoreApplication::setApplicationName(u"Ferrulac"_s);
  QCoreApplication::setApplicationVersion(QStringLiteral(TOLVENAR_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral(TOLVENAR_APP_ID));

  // Russian numbers and dates wherever Qt formats them, whatever the user's locale.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  // Qt's own texts (the edits' context menus, the file dialog, ...) in Russian too.
  ui::LoadQtTranslations(*app);

#ifndef Q_OS_WIN
  // Qt's file dialogs keep their last folder, history and view in the settings all Qt programs
  // share (~/.config/QtProject.conf). Below /dev/null no folder can be made and no file read,
  // by root neither, so the program keeps nothing between runs and reads nothing of other
  // programs'. On Windows they live in the registry, which offers no such hook.
  for (const auto scope : {QSettings::UserScope, QSettings::SystemScope}) {
    QSettings::setPath(QSettings::NativeFormat, scope, u"/dev/null"_s);
  }
#endif

  // The style's standard icons made once, not anew for each dialog and box.
  ui::KeepStandardIcons(*app);

  // No link to the application left behind by a menu that closed with the focus.
  ui::UnlinkFocusWindowAsItGoes(*app);

  // Enter on a focused push button presses it, as on Windows.
  ui::PressButtonsOnEnter(*app);

  // The painting threads: small stacks, never expiring, at most four; none made yet.
  ui::SetUpHelperThreads();

  // Where "MS Sans Serif" is the window's font, the characters it lacks come from the
  // stand-ins in turn.
  ui::SubstituteWindowFont();
  // The application's font follows the desktop's theme also after the window has set it for
  // a while (ScopedApplicationFont).
  ui::FollowThemeFont(*app);
  return app;
}

}  // namespace app
