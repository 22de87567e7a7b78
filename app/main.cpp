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
  app::ShowInStartState(window, app::WindowStateForShowCommand(app::StartupShowCommand()));
  return QApplication::exec();  // 0 once the window is closed
}
