// play: the duel on the keyboard, in its window; the only mode besides
// watch that creates the Qt application object.

#include "src/client/modes/modes.h"
#include "src/client/play/play_window.h"
#include "src/client/play/status_echo.h"
#include "src/client/play/watch_connection.h"
#include "src/client/process/stop_request.h"
#include "src/desktop/desktop_identity.h"
#include "src/desktop/display_fallback.h"
#include "src/desktop/terminal_signals.h"

#include <QApplication>

namespace tankduel {

namespace {

Seat seatOf(const FeedOptions& options) {
    if (!options.player)
        return Seat::HotSeat;
    return *options.player == Side::Red ? Seat::RedOnly : Seat::BlueOnly;
}

} // namespace

int runPlay(const FeedOptions& options, std::ostream&, std::ostream& err) {
    int argc = 1;
    char name[] = "tankduel-feed";
    char* argv[] = {name, nullptr};
    useOffscreenWithoutDisplay(name, argc, argv);
    QApplication application(argc, argv);
    takeDesktopIdentity(MenuEntry::Play);

    PlayWindow window(seatOf(options), QString::fromStdString(options.host), options.port);
    QObject::connect(&window.connection(), &ReconnectingSocket::statusChanged, echoStatusTo(err));
    if (options.watchPort != 0) {
        window.useWatchStream(options.watchPort);
        QObject::connect(window.watchStream(), &WatchConnection::statusChanged, echoStatusTo(err));
    }
    closeOnTerminalSignals(&window);
    // A signal that came before the window's own handlers took over.
    if (stopRequested.load())
        return 0;
    window.show();
    window.setTicking(true);
    application.exec();
    return 0;
}

} // namespace tankduel
