// watch: the spectator window for the server's watch stream (watch --print,
// with no window, is watch_print_mode.cpp).

#include "src/client/modes/modes.h"
#include "src/client/play/match_banner.h"
#include "src/client/play/status_echo.h"
#include "src/client/play/watch_window.h"
#include "src/client/play/window_application.h"

namespace tankduel {

int runWatch(const FeedOptions& options, std::ostream&, std::ostream& err) {
    WindowApplication application;
    WatchWindow window(QString::fromStdString(options.host), options.watchPort);
    window.banner().setTarget(options.firstTo.value_or(0));
    QObject::connect(&window.stream(), &WatchConnection::statusChanged, echoStatusTo(err));
    if (options.fullscreen)
        window.setWindowState(Qt::WindowFullScreen); // taken on when shown
    return application.run(window);
}

} // namespace tankduel
