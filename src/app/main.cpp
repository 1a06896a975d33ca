// Start-up: answer --help and --version, or set the process up, show the
// match window, start listening, run the event loop, and end with status 0,
// or 1 when listening cannot start.

#include "src/app/help_or_version.h"
#include "src/desktop/desktop_identity.h"
#include "src/desktop/display_fallback.h"
#include "src/desktop/terminal_signals.h"
#include "src/feed/fp_mode.h"
#include "src/feed/number_text.h"
#include "src/feed/socket_io.h"
#include "src/feed/standard_descriptors.h"
#include "src/log/connection_category.h"
#include "src/watch/watch_start.h"
#include "src/window/Unit2.h"
#include "src/window/application_error.h"

#include <QApplication>

#include <exception>
#include <iostream>
#include <optional>

int main(int argc, char** argv) {
    tankduel::holdClosedStandardDescriptors();
    if (const std::optional<int> status = tankduel::answerHelpOrVersion(argc, argv, std::cout, std::cerr))
        return *status;
    tankduel::useDefaultFloatingPointMode();
    tankduel::raiseOpenFileLimit();
    // Read before Qt sets the C library's locale, and before any window.
    const tankduel::UserDecimalSeparator decimalSymbol = tankduel::loadFormatSettings();
    tankduel::useOffscreenWithoutDisplay("tankduel-server", argc, argv);

    QApplication application(argc, argv);
    tankduel::takeDesktopIdentity(tankduel::MenuEntry::Server);
    Form2 = new TForm2;
    tankduel::closeOnTerminalSignals(Form2);
    // The log of connection ends, off unless the user's logging rules ask for
    // it. Start-up owns it, not the window: it names where the decimal symbol
    // came from, and it outlives the window, to write the ends of the
    // connections that closing the window closes.
    tankduel::ConnectionCategoryLog connectionLog(Form2->TcpServer1);
    try {
        Form2->show();
        Form2->FormShow(Form2);
    } catch (const std::exception& failure) {
        tankduel::showApplicationError(failure);
        delete Form2;
        return 1;
    }
    connectionLog.listening(Form2->TcpServer1, decimalSymbol);
    // Off unless TANKDUEL_WATCH_PORT asks for it; once the game port listens.
    auto watch = tankduel::startWatchStreamFromEnvironment(Form2->scene(), std::cerr);
    application.exec();
    watch.reset(); // closes every watcher while the scene still exists
    delete Form2;  // stops the listener and waits for every worker first
    return 0;
}
