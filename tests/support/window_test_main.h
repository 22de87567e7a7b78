#pragma once

#include <QApplication>
#include <QtTest>

#include "box_watchdog.h"
#include "ui/window/look.h"

// A QtTest main for the window's tests: the offscreen platform unless one is set, the
// application set up as the program sets it up, and a box that no test expects failing the
// test at once.
#define TOLVENAR_UI_TEST_MAIN(TestObject)                                   \
  int main(int argc, char* argv[]) {                                        \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {                    \
      qputenv("QT_QPA_PLATFORM", "offscreen");                               \
    }                                                                        \
    QApplication app(argc, argv);                                            \
    ui::SetUpApplication(app);                                               \
    test_support::BoxWatchdog watchdog;                                      \
    TestObject test;                                                         \
    return QTest::qExec(&test, argc, argv);                                  \
  }
