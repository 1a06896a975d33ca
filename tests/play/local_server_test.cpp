// The server a play window starts for itself, with stand-ins for the server
// on ports the test chooses (this test binary itself, run with
// TANKDUEL_FAKE_SERVER saying how to behave, which it does before main): started when nothing
// answers, not when something does, a child that cannot bind ended and the
// running server used, a child that ends at once told; and every end of a
// started child (stop, restart, the object gone, the window closed) leaving
// no process behind. The real program and the signals that end play are in
// e2e/started_server_test.sh, in a network namespace of its own.
//
// Then the rematch: a play window on its started server, first to 1, won;
// R starts the server again (a new process, the old one gone), the window
// connects to it and the banner goes with the new match's 0 : 0.

#include "src/client/play/local_server.h"
#include "src/client/play/play_window.h"
#include "tests/play/play_fixture.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTcpServer>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tankduel::testing {
namespace {

// --- The stand-in: this binary, run by the tests below as a child ------------

// TANKDUEL_FAKE_SERVER: "listen PORT" accepts connections on 127.0.0.1:PORT
// and holds them until a signal ends it; "bindfail" says what the server
// says when its port is taken and waits, as the server's error box does;
// "exit N" ends at once with status N. Never returns.
[[noreturn]] void serveAsFake(const char* how) {
    int number = 0;
    if (std::sscanf(how, "exit %d", &number) == 1)
        std::_Exit(number);
    if (std::strcmp(how, "bindfail") == 0) {
        std::fprintf(stderr,
                     "Exception ECouldNotBindSocket in module tankduel-server at 0000000000000000.\n"
                     "Could not bind socket. Address and port are already in use.\n");
        std::fflush(stderr);
        for (;;)
            ::pause();
    }
    if (std::sscanf(how, "listen %d", &number) != 1)
        std::_Exit(8);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(std::uint16_t(number));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 15) != 0)
        std::_Exit(9);
    std::fprintf(stderr, "fake-server: listening\ntankduel-server-fake: a line of its own\n");
    std::fflush(stderr);
    for (;;)
        ::accept(fd, nullptr, nullptr); // held open, never read
}

// Before main: the child never gets to the tests.
[[maybe_unused]] const bool kFake = [] {
    if (const char* how = std::getenv("TANKDUEL_FAKE_SERVER"))
        serveAsFake(how);
    return false;
}();

// --- Helpers --------------------------------------------------------------

std::uint16_t freePort() {
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    return probe.serverPort();
}

// Gone: not running, and no zombie either (QProcess reaped it).
bool gone(qint64 pid) {
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

class StartedServer : public ::testing::Test {
protected:
    LocalServerSettings fake(const QString& how) {
        LocalServerSettings settings;
        settings.program = QCoreApplication::applicationFilePath();
        settings.environment.insert(QStringLiteral("TANKDUEL_FAKE_SERVER"), how);
        settings.host = QStringLiteral("127.0.0.1");
        settings.gamePort = port;
        settings.lockPath = QDir(lockFolder.path()).filePath(QStringLiteral("play.lock"));
        return settings;
    }
    LocalServerSettings listening() { return fake(QStringLiteral("listen %1").arg(port)); }

    std::uint16_t port = freePort();
    QTemporaryDir lockFolder;
};

TEST_F(StartedServer, StartedOnlyWhenNothingAnswersAndNeverLeftRunning) {
    enum class End { Stop, Destroyed, Restart };
    for (End end : {End::Stop, End::Destroyed, End::Restart}) {
        SCOPED_TRACE(int(end));
        auto server = std::make_unique<LocalServer>(listening());
        ASSERT_EQ(server->ensure(), LocalServer::Outcome::Started) << server->problem().toStdString();
        EXPECT_TRUE(server->startedHere());
        const qint64 pid = server->childId();
        ASSERT_GT(pid, 0);
        EXPECT_TRUE(answers(QStringLiteral("127.0.0.1"), port));
        EXPECT_FALSE(gone(pid));
        switch (end) {
        case End::Stop:
            server->stop();
            EXPECT_FALSE(server->startedHere());
            break;
        case End::Destroyed:
            server.reset();
            break;
        case End::Restart: {
            ASSERT_TRUE(server->restart()) << server->problem().toStdString();
            const qint64 again = server->childId();
            EXPECT_NE(again, pid);
            EXPECT_TRUE(gone(pid)) << "the first child still runs";
            EXPECT_TRUE(answers(QStringLiteral("127.0.0.1"), port));
            server.reset();
            EXPECT_TRUE(gone(again));
            break;
        }
        }
        EXPECT_TRUE(gone(pid)) << "a started server was left running";
    }
}

TEST_F(StartedServer, ARunningServerIsUsedAndNothingStarted) {
    QTcpServer running;
    ASSERT_TRUE(running.listen(QHostAddress::LocalHost, port));
    LocalServer server(fake(QStringLiteral("exit 7"))); // it would say so, were it started
    EXPECT_EQ(server.ensure(), LocalServer::Outcome::AlreadyThere);
    EXPECT_FALSE(server.startedHere());
    EXPECT_EQ(server.childId(), 0);
    EXPECT_EQ(server.problem(), "");
}

TEST_F(StartedServer, AChildThatCannotBindIsEndedAndTheRunningServerUsed) {
    // Another server came up between the probe and the child's bind: the
    // child says so and would wait for its box to be dismissed.
    LocalServer server(fake(QStringLiteral("bindfail")));
    EXPECT_EQ(server.ensure(), LocalServer::Outcome::AlreadyThere);
    EXPECT_FALSE(server.startedHere());
    EXPECT_EQ(server.childId(), 0) << "the child still runs";
    EXPECT_TRUE(server.problem().contains("another server came up")) << server.problem().toStdString();
}

TEST_F(StartedServer, AChildThatEndsAtOnceIsTold) {
    LocalServer server(fake(QStringLiteral("exit 3")));
    EXPECT_EQ(server.ensure(), LocalServer::Outcome::Failed);
    EXPECT_FALSE(server.startedHere());
    EXPECT_EQ(server.problem(), "the server started for this window ended (status 3)");

    LocalServerSettings missing = listening();
    missing.program = QDir(lockFolder.path()).filePath(QStringLiteral("no-such-server"));
    LocalServer none(missing);
    EXPECT_EQ(none.ensure(), LocalServer::Outcome::Failed);
    EXPECT_TRUE(none.problem().startsWith("cannot start ")) << none.problem().toStdString();
}

TEST_F(StartedServer, OnlyTheServersOwnLinesAreHandedOn) {
    // The stand-in under a name of its own: its line that starts with that
    // name is handed on, the other not.
    LocalServerSettings settings = listening();
    settings.program = QDir(lockFolder.path()).filePath(QStringLiteral("tankduel-server-fake"));
    ASSERT_TRUE(QFile::link(QCoreApplication::applicationFilePath(), settings.program));
    LocalServer server(settings);
    QStringList said;
    QObject::connect(&server, &LocalServer::serverSaid, [&](const QString& line) { said << line; });
    ASSERT_EQ(server.ensure(), LocalServer::Outcome::Started) << server.problem().toStdString();
    ASSERT_TRUE(processUntil([&] { return !said.isEmpty(); }));
    server.stop();
    EXPECT_EQ(said, QStringList{"tankduel-server-fake: a line of its own"});
}

// --- The rematch ------------------------------------------------------------

void key(PlayWindow& window, QEvent::Type type, int key) {
    QKeyEvent event(type, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

void tap(PlayWindow& window, int k) {
    key(window, QEvent::KeyPress, k);
    key(window, QEvent::KeyRelease, k);
}

TEST_F(StartedServer, RStartsTheWindowsServerAgainAndTheNewMatchClearsTheBanner) {
    LocalServer server(listening());
    ASSERT_EQ(server.ensure(), LocalServer::Outcome::Started) << server.problem().toStdString();
    const qint64 first = server.childId();

    PlayWindow window(Seat::HotSeat, QStringLiteral("127.0.0.1"), port, KeyReading::ByKey);
    window.setLocalServer(&server);
    window.setFirstTo(1);
    window.show();
    EXPECT_EQ(window.serverText(), "Playing on a server started for this window");
    EXPECT_TRUE(window.keysText().contains("R: new match")) << window.keysText().toStdString();
    ASSERT_TRUE(processUntil([&] { return window.connection().isConnected() && window.linesSent() >= 2; }));
    EXPECT_FALSE(window.rematch()) << "R mid-match";

    // Red turns right to blue and fires: 1 : 0, won.
    key(window, QEvent::KeyPress, Qt::Key_D);
    for (int i = 0; i < 200 && window.game().side(Side::Red).angle != 90; ++i)
        window.stepTick();
    key(window, QEvent::KeyRelease, Qt::Key_D);
    ASSERT_EQ(window.game().side(Side::Red).angle, 90);
    tap(window, Qt::Key_Space);
    for (int i = 0; i < 400 && window.game().side(Side::Red).shellFlying; ++i)
        window.stepTick();
    ASSERT_TRUE(processUntil([&] { return window.matchOver(); }));
    EXPECT_EQ(window.bannerText(), "Red wins 1 : 0\nR: a new match (the server started for this window starts again)");

    tap(window, Qt::Key_R);
    const qint64 second = server.childId();
    EXPECT_GT(second, 0);
    EXPECT_NE(second, first);
    EXPECT_TRUE(gone(first)) << "the first server still runs";
    EXPECT_EQ(window.game().side(Side::Red).x, 8) << "both tanks back at their start places";
    EXPECT_EQ(window.game().side(Side::Red).angle, 0);
    ASSERT_TRUE(processUntil([&] { return !window.matchOver(); })) << window.connectionText().toStdString();
    EXPECT_EQ(window.bannerText(), "");
    EXPECT_EQ(window.field().view().Label1->text(), "0");
    EXPECT_TRUE(server.startedHere());
}

} // namespace
} // namespace tankduel::testing
