#include <QApplication>

#include "app_icon.h"
#include "calc/session.h"
#include "program_settings.h"
#include "show_command.h"
#include "ui/smiths/smith_store.h"
#include "ui/window/main_frame.h"
#include "ui/window/main_window.h"

int main(int argc, char* argv[]) {
  const std::unique_ptr<QApplication> app = app::MakeApplication(argc, argv);
  QGuiApplication::setWindowIcon(app::ApplicationIcon());

  // What the windows' handlers share for the run, outside any window.
  calc::Session session;
  ui::MainFrame window(session);
  window.Client().SetSmithStore(ui::DefaultSmithStorePath());
  app::ShowInStartState(window, app::WindowStateForShowCommand(app::StartupShowCommand()));
  return QApplication::exec();  // 0 once the window is closed
}
