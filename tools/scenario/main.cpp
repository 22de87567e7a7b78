// Drives the real main window from a script and prints what a user would see. A test tool
// of the project: built with it, not installed.
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTextStream>
#include <cstdio>

#include "app/program_settings.h"
#include "calc/session.h"
#include "driver.h"
#include "script.h"
#include "ui/window/main_frame.h"

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own file dialog, which the runner can answer; a native one cannot be driven.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  const std::unique_ptr<QApplication> app = app::MakeApplication(argc, argv);

  const QStringList arguments = QCoreApplication::arguments().mid(1);
  QTextStream err(stderr);
  if (arguments.size() > 1) {
    err << "usage: tolvenar-scenario [SCRIPT]\n";
    return 2;
  }
  QFile file;
  const bool opened = arguments.isEmpty() ? file.open(stdin, QIODevice::ReadOnly)
                                          : (file.setFileName(arguments[0]),
                                             file.open(QIODevice::ReadOnly));
  if (!opened) {
    err << "cannot read " << (arguments.isEmpty() ? QStringLiteral("standard input") : arguments[0])
        << '\n';
    return 2;
  }
  scenario::ParseError error;
  const QList<scenario::Line> lines = scenario::Parse(QString::fromUtf8(file.readAll()), &error);
  if (error.number > 0) {
    err << "line " << error.number << ": " << error.reason << '\n';
    return 2;
  }

  calc::Session session;
  ui::MainFrame window(session);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    err << "the window was not shown\n";
    return 1;
  }
  QTextStream out(stdout);
  scenario::Driver driver(window, out);
  for (const scenario::Line& line : lines) {
    driver.Run(line);
    out.flush();
  }
  return 0;
}
