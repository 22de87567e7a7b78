#pragma once

#include <QApplication>
#include <QtTest>

#include "app/program_settings.h"
#include "box_watchdog.h"

// A QtTest main for the window's tests: the offscreen platform unless one is set, the
// application made with the program's own settings (one malloc arena among them: a thread's
// own arena would lend a test under an address-space limit room that the limit does not
// count), and a box that no test expects failing the test at once.
#define TOLVENAR_UI_TEST_MAIN(TestObject)                                   \
  int main(int argc, char* argv[]) {                                        \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {                    \
      qputenv("QT_QPA_PLATFORM", "offscreen");                               \
    }                                                                        \
    const auto app = app::MakeApplication(argc, argv);                       \
    test_support::BoxWatchdog watchdog;                                      \
    TestObject test;                                                         \
    return QTest::qExec(&test, argc, argv);                                  \
  }
