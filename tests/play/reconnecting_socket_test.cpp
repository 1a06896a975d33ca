// The server may come and go: a connection that cannot be made or that closes
// is shown and tried again every second, never an error box, and every new
// connection starts with the greeting of the tanks where they stand now.

#include "src/window/scene/design_geometry.h"
#include "tests/play/play_fixture.h"
#include "tests/support/loopback_client.h"

#include <QApplication>
#include <QHostInfo>

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace tankduel::testing {
namespace {

using Clock = std::chrono::steady_clock;

std::string secondsSince(Clock::time_point start) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", std::chrono::duration<double>(Clock::now() - start).count());
    return text;
}

// A port nothing listens on any more: an ephemeral listener's, after it stopped.
std::uint16_t freedPort() {
    RecordingListener probe;
    return probe.port();
}

bool saysNotConnected(const PlayWindow& window) {
    return window.connectionText().startsWith("Not connected to 127.0.0.1:");
}

// What the window says when no server listens on this computer's port.
QString refusedHere(std::uint16_t port) {
    return QString(
               "Not connected to 127.0.0.1:%1: refused; start tankduel-server on this computer. "
               "Trying again every second.")
        .arg(port);
}

TEST(ReconnectingSocket, ARefusedConnectionIsTriedAgainUntilTheServerComes) {
    const std::uint16_t port = freedPort();
    PlayWindow window(Seat::HotSeat, QStringLiteral("127.0.0.1"), port);
    window.show();

    // A third attempt starts only once the second has failed too.
    ASSERT_TRUE(processUntil([&] { return window.connection().attempts() >= 3 && saysNotConnected(window); }))
        << window.connectionText().toStdString();
    EXPECT_EQ(window.connectionText(), refusedHere(port));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a refused connection opened a box";
    EXPECT_TRUE(window.isVisible());
    window.stepTick(); // the game goes on meanwhile
    EXPECT_EQ(window.linesSent(), 0u);

    const auto started = Clock::now();
    RecordingListener server(port);
    ASSERT_TRUE(processUntil([&] { return server.lines().size() >= 2; })) << window.connectionText().toStdString();
    std::cout << "[  figures ] connected " << secondsSince(started) << " after the server came (attempt "
              << window.connection().attempts() << "; one a second)\n";
    const std::vector<std::vector<std::string>> received = server.byConnection();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (std::vector<std::string>{"108 128;0", "20280 128;0"}));
    EXPECT_EQ(window.connectionText(), QString("Connected to 127.0.0.1:%1").arg(port));
}

using PlayReconnect = PlayFixture;

TEST_F(PlayReconnect, TheServerGoesAndComesBackOnTheSamePort) {
    open();
    press(Qt::Key_W);
    ASSERT_EQ(tick(3).size(), 3u);

    const std::uint16_t port = listener.port();
    QStringList shown;
    QObject::connect(&window->connection(), &ReconnectingSocket::statusChanged,
                     [&](const QString& status) { shown << status; });
    listener.stop();
    // The server closed the connection; the next attempts are refused.
    ASSERT_TRUE(processUntil([&] { return window->connectionText() == refusedHere(port); }))
        << window->connectionText().toStdString();
    EXPECT_EQ(shown,
              (QStringList{
                  QString("Not connected to 127.0.0.1:%1: closed by the server. Trying again every second.").arg(port),
                  refusedHere(port),
              }));
    // Nothing drives while nobody listens: the held key was let go, and a
    // new press does nothing.
    const SideState red = window->game().side(Side::Red);
    EXPECT_LT(red.y, int(design::kImage1.y) - 5);
    const std::size_t sentBefore = window->linesSent();
    press(Qt::Key_W);
    for (int i = 0; i < 3; ++i)
        window->stepTick();
    release(Qt::Key_W);
    EXPECT_EQ(window->linesSent(), sentBefore);
    EXPECT_EQ(window->game().side(Side::Red).y, red.y);

    const auto started = Clock::now();
    RecordingListener server(port);
    ASSERT_TRUE(processUntil([&] { return server.lines().size() >= 2; })) << window->connectionText().toStdString();
    std::cout << "[  figures ] back " << secondsSince(started) << " after the server returned\n";
    EXPECT_EQ(window->connectionText(), QString("Connected to 127.0.0.1:%1").arg(port));

    // The greeting first, with the red tank where it stands now.
    const std::string redNow = "10" + std::to_string(red.x) + " " + std::to_string(red.y) + ";0";
    std::vector<std::vector<std::string>> received = server.byConnection();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (std::vector<std::string>{redNow, "20280 128;0"}));

    // Then the ticks' lines, on the new connection: the keys drive again.
    press(Qt::Key_W);
    window->stepTick();
    release(Qt::Key_W);
    ASSERT_TRUE(processUntil([&] { return server.lines().size() >= 3; }));
    received = server.byConnection();
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0].size(), 3u);
    const PositionReport next = readReport(received[0][2]);
    EXPECT_TRUE(isTank(next, Side::Red)) << next;
    EXPECT_LT(next.y, red.y) << next;
}

TEST(ReconnectingSocket, EachFailureIsShownWithItsReason) {
    struct Case {
        QAbstractSocket::SocketError error;
        const char* errorString;
        const char* shown;
    };
    const Case cases[] = {
        {QAbstractSocket::ConnectionRefusedError, "Connection refused", "refused"},
        {QAbstractSocket::HostNotFoundError, "Host not found", "host not found"},
        {QAbstractSocket::SocketTimeoutError, "Socket operation timed out", "timed out"},
        {QAbstractSocket::RemoteHostClosedError, "The remote host closed the connection", "closed by the server"},
        {QAbstractSocket::NetworkError, "Network unreachable", "Network unreachable"},
        {QAbstractSocket::UnknownSocketError, "", "closed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reasonWords(socketFailure(c.error, c.errorString)), c.shown) << c.errorString;
}

TEST(ReconnectingSocket, OnlyThisComputerGetsTheHintToStartTheServer) {
    struct Case {
        QString host;
        bool here;
    };
    const Case cases[] = {
        {"localhost", true},
        {"LocalHost", true},
        {"game.localhost", true},
        {"127.0.0.1", true},
        {"127.5.5.5", true},
        {"::1", true},
        {QHostInfo::localHostName(), true},
        {"192.0.2.7", false}, // documentation addresses, never this computer's
        {"2001:db8::7", false},
        {"nosuch.invalid", false},
        {"localhost.invalid", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isThisComputer(c.host), c.here) << c.host.toStdString();
}

// A listener whose queue of connections not yet accepted is full: the system
// drops further connection requests unanswered, as a lost packet or a
// dropping firewall would.
class FullListener {
public:
    FullListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 0) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            ADD_FAILURE() << "no listener";
            return;
        }
        port_ = ntohs(address.sin_port);
        filler_ = std::make_unique<LoopbackClient>(port_); // takes the one place in the queue
        EXPECT_TRUE(filler_->connected());
    }
    ~FullListener() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    std::uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::unique_ptr<LoopbackClient> filler_;
};

TEST(ReconnectingSocket, AnAttemptNobodyAnswersTimesOut) {
    FullListener listener;
    ReconnectingSocket connection(QStringLiteral("127.0.0.1"), listener.port(), ReconnectPolicy::Link::GamePort);
    connection.setConnectTimeout(200);
    ASSERT_TRUE(processUntil([&] { return connection.status().startsWith("Not connected"); }))
        << connection.status().toStdString();
    EXPECT_EQ(connection.status(),
              QString("Not connected to 127.0.0.1:%1: timed out. Trying again every second.").arg(listener.port()));
    EXPECT_FALSE(connection.isConnected());
}

} // namespace
} // namespace tankduel::testing
