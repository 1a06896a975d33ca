// Start-up: set the process up, show the match window, start listening, run
// the event loop, and end with status 0, or 1 when listening cannot start.

#include "src/desktop/display_fallback.h"
#include "src/desktop/terminal_signals.h"
#include "src/feed/fp_mode.h"
#include "src/feed/number_text.h"
#include "src/feed/socket_io.h"
#include "src/watch/watch_start.h"
#include "src/window/Unit2.h"
#include "src/window/application_error.h"

#include <QApplication>

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    tankduel::useDefaultFloatingPointMode();
    tankduel::raiseOpenFileLimit();
    // Read before Qt sets the C library's locale, and before any window.
    tankduel::loadFormatSettings();
    tankduel::useOffscreenWithoutDisplay("tankduel-server", argc, argv);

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
    // Off unless TANKDUEL_WATCH_PORT asks for it; once the game port listens.
    auto watch = tankduel::startWatchStreamFromEnvironment(Form2->scene(), std::cerr);
    application.exec();
    watch.reset(); // closes every watcher while the scene still exists
    delete Form2;  // stops the listener and waits for every worker first
    return 0;
}
