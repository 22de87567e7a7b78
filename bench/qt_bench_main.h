#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/program_settings.h"

// The main of a benchmark of the window's widgets: the offscreen platform unless one is set,
// and the application made with the program's own settings.
inline int RunWidgetBenchmarks(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const auto app = app::MakeApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
