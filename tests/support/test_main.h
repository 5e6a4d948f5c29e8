// The main() of a test that drives windows: the layer starts as the
// program's own main() starts it, with the input filter that keeps disabled
// windows from input, the signal handling and the instance on the session
// bus, and it ends in order after the test object is gone.
#pragma once

#include <QtTest>

#include "platform/startup/startup.h"
#include "platform/window/window.h"

#define QORN_TEST_MAIN(TestObject)                                      \
    int main(int argc, char** argv) {                                   \
        platform::InitPlatform(argc, argv);                             \
        int failed;                                                     \
        {                                                               \
            TestObject test;                                            \
            QTest::setMainSourcePath(__FILE__);                         \
            failed = QTest::qExec(&test, argc, argv);                   \
        }                                                               \
        platform::ShutdownPlatform();                                   \
        return failed;                                                  \
    }
