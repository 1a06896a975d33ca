// play: the duel on the keyboard and game controllers, in its window; on this
// computer, with a server started for it when none answers.

#include "src/client/modes/modes.h"
#include "src/client/pad/pad_reader.h"
#include "src/client/play/local_server.h"
#include "src/client/play/play_sound.h"
#include "src/client/play/play_window.h"
#include "src/client/play/reconnecting_socket.h"
#include "src/client/play/status_echo.h"
#include "src/client/play/watch_connection.h"
#include "src/client/play/window_application.h"

#include <ostream>

namespace tankduel {

namespace {

// The person's seat: with --computer Red the person plays BlueOnly, and with neither --computer
// nor --player it is HotSeat.
Seat seatOf(const FeedOptions& options) {
    // Against the computer the person plays the other side.
    if (options.computer)
        return *options.computer == Side::Red ? Seat::BlueOnly : Seat::RedOnly;
    if (!options.player)
        return Seat::HotSeat;
    return *options.player == Side::Red ? Seat::RedOnly : Seat::BlueOnly;
}

// The server's own game port: a play window starts one only for it.
constexpr std::uint16_t kServerGamePort = 1234;

} // namespace

// True only when --no-server is absent, the port is 1234 and the host names this computer; a run
// with --port 1235, for example, never starts a server.
bool wantsStartedServer(const FeedOptions& options) {
    return !options.noServer && options.port == kServerGamePort && isThisComputer(QString::fromStdString(options.host));
}

int runPlay(const FeedOptions& options, std::ostream&, std::ostream& err) {
    WindowApplication application;
    const QString host = QString::fromStdString(options.host);
    std::uint16_t watchPort = options.watchPort;

    // Declared before the window, so that it outlives it.
    std::unique_ptr<LocalServer> server;
    bool startedHere = false;
    if (wantsStartedServer(options)) {
        // A started server streams on 1235 unless --watch-port gave another port, and that port
        // goes to it in the settings.
        if (watchPort == 0)
            watchPort = kStartedServerWatchPort;
        LocalServerSettings settings = serverBesideThisProgram(watchPort);
        settings.host = host;
        settings.gamePort = options.port;
        server = std::make_unique<LocalServer>(std::move(settings));
        QObject::connect(server.get(), &LocalServer::serverSaid,
                         [&err](const QString& line) { err << line.toLocal8Bit().constData() << std::endl; });
        // ensure ends in a started server, one already answering, or a failure; only Started makes
        // this program's server the window's.
        switch (server->ensure()) {
        case LocalServer::Outcome::Started:
            startedHere = true;
            break;
        case LocalServer::Outcome::AlreadyThere:
            // Another's server: its stream is where it says, if anywhere.
            watchPort = options.watchPort;
            break;
        // A failure is reported but play goes on with the given host and port, and with a watch
        // stream only where --watch-port asked for one.
        case LocalServer::Outcome::Failed:
            err << "tankduel-feed: play: " << server->problem().toLocal8Bit().constData() << std::endl;
            watchPort = options.watchPort;
            break;
        }
        // Problems the server reports after ensure are echoed to err each time it changes.
        QObject::connect(server.get(), &LocalServer::changed, [&err, s = server.get()] {
            if (!s->problem().isEmpty())
                err << "tankduel-feed: play: " << s->problem().toLocal8Bit().constData() << std::endl;
        });
    }

    const std::unique_ptr<SoundPlayer> sound = makePlaySound(application.sdl(), options.mute, err);
    PadReader pads(application.sdl());
    if (!pads.available())
        err << "tankduel-feed: no game controllers: " << pads.unavailableReason() << std::endl;
    PlayWindow window(seatOf(options), host, options.port);
    window.setSound(sound.get());
    // The window gets the server only when it was started here; one that was already there is left
    // alone.
    window.setLocalServer(startedHere ? server.get() : nullptr);
    // --first-to wins; otherwise the target is 5 against a started server and 0 elsewhere.
    window.setFirstTo(options.firstTo.value_or(startedHere ? kStartedServerFirstTo : 0));
    if (options.computer)
        window.playAgainst(*options.computer, options.level.value_or(Level::Normal),
                           options.seed.value_or(FeedOptions::kDefaultSeed));
    window.usePads(pads);
    QObject::connect(&window.connection(), &ReconnectingSocket::statusChanged, echoStatusTo(err));
    // A watch port of 0 means no watch stream is followed.
    if (watchPort != 0) {
        window.useWatchStream(watchPort);
        QObject::connect(window.watchStream(), &WatchConnection::statusChanged, echoStatusTo(err));
    }
    err << "tankduel-feed: play: " << window.serverText().toLocal8Bit().constData() << std::endl;
    // run gets a callback that sets the window ticking.
    return application.run(window, [&window] { window.setTicking(true); });
}

} // namespace tankduel
