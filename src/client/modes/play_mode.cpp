// play: the duel on the keyboard and game controllers, in its window.

#include "src/client/modes/modes.h"
#include "src/client/pad/pad_reader.h"
#include "src/client/play/play_sound.h"
#include "src/client/play/play_window.h"
#include "src/client/play/status_echo.h"
#include "src/client/play/watch_connection.h"
#include "src/client/play/window_application.h"

namespace tankduel {

namespace {

Seat seatOf(const FeedOptions& options) {
    if (!options.player)
        return Seat::HotSeat;
    return *options.player == Side::Red ? Seat::RedOnly : Seat::BlueOnly;
}

} // namespace

int runPlay(const FeedOptions& options, std::ostream&, std::ostream& err) {
    WindowApplication application;
    const std::unique_ptr<SoundPlayer> sound = makePlaySound(application.sdl(), options.mute, err);
    PadReader pads(application.sdl());
    if (!pads.available())
        err << "tankduel-feed: no game controllers: " << pads.unavailableReason() << std::endl;
    PlayWindow window(seatOf(options), QString::fromStdString(options.host), options.port);
    window.setSound(sound.get());
    window.usePads(pads);
    QObject::connect(&window.connection(), &ReconnectingSocket::statusChanged, echoStatusTo(err));
    if (options.watchPort != 0) {
        window.useWatchStream(options.watchPort);
        QObject::connect(window.watchStream(), &WatchConnection::statusChanged, echoStatusTo(err));
    }
    return application.run(window, [&window] { window.setTicking(true); });
}

} // namespace tankduel
