// The hostile-client tests run the whole window, so they need one application
// object; they draw on the offscreen platform unless told otherwise.

#include "feed/fp_mode.h"
#include "feed/socket_io.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // The death test's child starts afresh rather than forking a process
    // full of threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    tankduel::useDefaultFloatingPointMode();
    tankduel::raiseOpenFileLimit();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
