// Start-up: set the process up, show the match window, start listening, run
// the event loop, and end with status 0, or 1 when listening cannot start.

#include "src/app/terminal_signals.h"
#include "src/feed/fp_mode.h"
#include "src/feed/number_text.h"
#include "src/feed/socket_io.h"
#include "src/window/Unit2.h"
#include "src/window/application_error.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

// With no display to open, run on the offscreen platform: the server still
// listens and scores, it just shows nothing.
void useOffscreenWithoutDisplay(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return;
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY"))
        return;
    std::fprintf(stderr, "tankduel-server: no display found, running on Qt's offscreen platform\n");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

} // namespace

int main(int argc, char** argv) {
    tankduel::useDefaultFloatingPointMode();
    tankduel::raiseOpenFileLimit();
    // Read before Qt sets the C library's locale, and before any window.
    tankduel::loadFormatSettings();
    useOffscreenWithoutDisplay(argc, argv);

    QApplication application(argc, argv);
    Form2 = new TForm2;
    tankduel::closeOnTerminalSignals(Form2);
    try {
        Form2->show();
        Form2->FormShow(Form2);
    } catch (const std::exception& failure) {
        tankduel::showApplicationError(failure);
        delete Form2;
        return 1;
    }
    application.exec();
    delete Form2; // stops the listener and waits for every worker first
    return 0;
}
