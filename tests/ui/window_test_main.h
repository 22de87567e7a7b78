#pragma once

#include <QApplication>
#include <QtTest>

#include "ui/look.h"

// A QtTest main for the window's tests: the offscreen platform unless one is set, and the
// application set up as the program sets it up.
#define TOLVENAR_UI_TEST_MAIN(TestObject)                                   \
  int main(int argc, char* argv[]) {                                        \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {                    \
      qputenv("QT_QPA_PLATFORM", "offscreen");                               \
    }                                                                        \
    QApplication app(argc, argv);                                            \
    ui::SetUpApplication(app);                                               \
    TestObject test;                                                         \
    return QTest::qExec(&test, argc, argv);                                  \
  }
