// The main of the test binaries that need a Qt application object: one for the
// whole run, drawing on the offscreen platform unless told otherwise, in the
// program's own floating-point mode and with its open-file limit.

#include "src/feed/fp_mode.h"
#include "src/feed/socket_io.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // A death test's child starts afresh rather than forking a process full
    // of threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    tankduel::useDefaultFloatingPointMode();
    tankduel::raiseOpenFileLimit();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
