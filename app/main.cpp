#include <QApplication>

#include "app_icon.h"
#include "program_settings.h"
#include "show_command.h"
#include "ui/smiths/smith_store.h"
#include "ui/window/main_frame.h"
#include "ui/window/main_window.h"

int main(int argc, char* argv[]) {
  const std::unique_ptr<QApplication> app = app::MakeApplication(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral(TOLVENAR_APP_ID));
  QGuiApplication::setWindowIcon(app::ApplicationIcon());

  ui::MainFrame window;
  window.Client().SetSmithStore(ui::DefaultSmithStorePath());
  const Qt::WindowStates state = app::WindowStateForShowCommand(app::StartupShowCommand());
  // A window first shown minimised gets SW_SHOWMINNOACTIVE from Qt's windows platform; showing
  // it "without activating" would turn that into SW_SHOWNOACTIVATE, a normal window.
  window.setWindowState(state);
  window.show();
  return QApplication::exec();  // 0 once the window is closed
}
