#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/window/look.h"

// The main of a benchmark of the window's widgets: the offscreen platform unless one is set,
// and the application set up as the program sets it up.
inline int RunWidgetBenchmarks(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::SetUpApplication(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
