#pragma once

#include <QApplication>
#include <memory>

namespace app {

// The application object, made with every setting that holds for the whole program: the
// program, the scenario runner, the window's tests and the benchmarks all start through it, so
// they run under the same settings. Each setting is made here and nowhere else (see the list
// in program_settings.cpp). What the application object itself reads when it is made (the
// platform, Qt's attributes) the caller sets before.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv);

}  // namespace app
