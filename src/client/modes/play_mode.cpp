// play: the duel on the keyboard, in its window.

#include "src/client/modes/modes.h"
#include "src/client/play/play_sound.h"
#include "src/client/play/play_window.h"
#include "src/client/play/status_echo.h"
#include "src/client/play/watch_connection.h"
#include "src/client/play/window_application.h"

namespace tankduel {

namespace {

Seat seatOf(const FeedOptions& options) {
    // Against the computer the person plays the other side.
    if (options.computer)
        return *options.computer == Side::Red ? Seat::BlueOnly : Seat::RedOnly;
    if (!options.player)
        return Seat::HotSeat;
    return *options.player == Side::Red ? Seat::RedOnly : Seat::BlueOnly;
}

} // namespace

int runPlay(const FeedOptions& options, std::ostream&, std::ostream& err) {
    WindowApplication application;
    const std::unique_ptr<SoundPlayer> sound = makePlaySound(application.sdl(), options.mute, err);
    PlayWindow window(seatOf(options), QString::fromStdString(options.host), options.port);
    window.setSound(sound.get());
    if (options.computer)
        window.playAgainst(*options.computer, options.level.value_or(Level::Normal),
                           options.seed.value_or(FeedOptions::kDefaultSeed));
    QObject::connect(&window.connection(), &ReconnectingSocket::statusChanged, echoStatusTo(err));
    if (options.watchPort != 0) {
        window.useWatchStream(options.watchPort);
        QObject::connect(window.watchStream(), &WatchConnection::statusChanged, echoStatusTo(err));
    }
    return application.run(window, [&window] { window.setTicking(true); });
}

} // namespace tankduel
