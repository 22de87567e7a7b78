#pragma once

#include <QApplication>
#include <QtTest>

#include "box_watchdog.h"
#include "ui/window/helper_threads.h"
#include "ui/window/look.h"

// A QtTest main for the window's tests: the offscreen platform unless one is set, the
// application set up as the program sets it up, and a box that no test expects failing the
// test at once. One malloc arena from the first thread on, as the program keeps it: a thread's
// own arena would lend a test under an address-space limit room that the limit does not count.
#define TOLVENAR_UI_TEST_MAIN(TestObject)                                   \
  int main(int argc, char* argv[]) {                                        \
    ui::KeepOneMallocArena();                                               \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {                    \
      qputenv("QT_QPA_PLATFORM", "offscreen");                               \
    }                                                                        \
    QApplication app(argc, argv);                                            \
    ui::SetUpApplication(app);                                               \
    test_support::BoxWatchdog watchdog;                                      \
    TestObject test;                                                         \
    return QTest::qExec(&test, argc, argv);                                  \
  }
