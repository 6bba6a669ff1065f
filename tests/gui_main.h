// The main() of a GUI suite: the application started as the program starts it (its settings
// before the application, the application, then style, fonts and Qt's own texts), then the
// suite's cases.
#pragma once

#include <QtTest>

#include "app/startup.h"

#define VELTARO_GUI_TEST_MAIN(TestObject)      \
  int main(int argc, char** argv) {            \
    veltaro::app::Startup startup(argc, argv); \
    TestObject test;                           \
    QTEST_SET_MAIN_SOURCE_PATH                 \
    return QTest::qExec(&test, argc, argv);    \
  }
