// watch: the spectator window for the server's watch stream (watch --print,
// with no window, is watch_print_mode.cpp).

#include "src/client/modes/modes.h"
#include "src/client/play/status_echo.h"
#include "src/client/play/watch_window.h"
#include "src/client/process/stop_request.h"
#include "src/desktop/desktop_identity.h"
#include "src/desktop/display_fallback.h"
#include "src/desktop/terminal_signals.h"

#include <QApplication>

namespace tankduel {

int runWatch(const FeedOptions& options, std::ostream&, std::ostream& err) {
    int argc = 1;
    char name[] = "tankduel-feed";
    char* argv[] = {name, nullptr};
    useOffscreenWithoutDisplay(name, argc, argv);
    QApplication application(argc, argv);
    takeDesktopIdentity(MenuEntry::Play); // the client's one menu entry

    WatchWindow window(QString::fromStdString(options.host), options.watchPort);
    QObject::connect(&window.stream(), &WatchConnection::statusChanged, echoStatusTo(err));
    closeOnTerminalSignals(&window);
    // A signal that came before the window's own handlers took over.
    if (stopRequested.load())
        return 0;
    window.show();
    application.exec();
    return 0;
}

} // namespace tankduel
