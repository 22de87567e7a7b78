#include <QApplication>

#include "app_icon.h"
#include "show_command.h"
#include "ui/smiths/smith_store.h"
#include "ui/window/helper_threads.h"
#include "ui/window/look.h"
#include "ui/window/main_window.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
  ui::KeepOneMallocArena();
  QApplication app(argc, argv);
  ui::SetUpApplication(app);
  QGuiApplication::setDesktopFileName(QStringLiteral(TOLVENAR_APP_ID));
  app.setWindowIcon(app::ApplicationIcon());

  ui::TMainWindow window;
  window.SetSmithStore(ui::DefaultSmithStorePath());
  const Qt::WindowStates state = app::WindowStateForShowCommand(app::StartupShowCommand());
  // A window first shown minimised gets SW_SHOWMINNOACTIVE from Qt's windows platform; showing
  // it "without activating" would turn that into SW_SHOWNOACTIVATE, a normal window.
  window.setWindowState(state);
  window.show();
  return app.exec();  // 0 once the window is closed
}
