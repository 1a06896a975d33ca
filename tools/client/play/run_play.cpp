#include "tools/client/play/run_play.h"

#include "src/app/terminal_signals.h"
#include "tools/client/play/play_window.h"
#include "tools/client/stop_request.h"

#include <QApplication>

#include <cstdlib>

namespace tankduel {

namespace {

// With no display to open, run on the offscreen platform, as the server does:
// the game still plays through the keys a test sends.
void useOffscreenWithoutDisplay(std::ostream& err) {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY"))
        return;
    err << "tankduel-feed: no display found, running on Qt's offscreen platform" << std::endl;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

Seat seatOf(const FeedOptions& options) {
    if (!options.player)
        return Seat::HotSeat;
    return *options.player == Player::Red ? Seat::RedOnly : Seat::BlueOnly;
}

} // namespace

int runPlay(const FeedOptions& options, std::ostream&, std::ostream& err) {
    useOffscreenWithoutDisplay(err);
    int argc = 1;
    char name[] = "tankduel-feed";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    PlayWindow window(seatOf(options), QString::fromStdString(options.host), options.port);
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
