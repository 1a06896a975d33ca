// The server may come and go: a connection that cannot be made or that closes
// is shown and tried again every second, never an error box, and every new
// connection starts with the greeting of the tanks where they stand now.

#include "src/window/scene/design_geometry.h"
#include "tests/play/play_fixture.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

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

TEST(PlayConnection, ARefusedConnectionIsTriedAgainUntilTheServerComes) {
    const std::uint16_t port = freedPort();
    PlayWindow window(Seat::HotSeat, QStringLiteral("127.0.0.1"), port);
    window.show();

    // A third attempt starts only once the second has failed too.
    ASSERT_TRUE(processUntil([&] { return window.connection().attempts() >= 3 && saysNotConnected(window); }))
        << window.connectionText().toStdString();
    EXPECT_TRUE(window.connectionText().contains("trying again")) << window.connectionText().toStdString();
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
    listener.stop();
    ASSERT_TRUE(processUntil([&] { return saysNotConnected(*window); })) << window->connectionText().toStdString();
    EXPECT_TRUE(window->connectionText().contains("trying again")) << window->connectionText().toStdString();
    // The tank drives on while nobody listens; those lines are dropped.
    const std::size_t sentBefore = window->linesSent();
    for (int i = 0; i < 3; ++i)
        window->stepTick();
    EXPECT_EQ(window->linesSent(), sentBefore);
    const SideState red = window->game().side(Side::Red);
    EXPECT_LT(red.y, int(design::kImage1.y) - 5);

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

    // Then the ticks' lines, on the new connection.
    window->stepTick();
    ASSERT_TRUE(processUntil([&] { return server.lines().size() >= 3; }));
    received = server.byConnection();
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0].size(), 3u);
    const PositionReport next = readReport(received[0][2]);
    EXPECT_TRUE(isTank(next, Side::Red)) << next;
    EXPECT_LT(next.y, red.y) << next;
}

} // namespace
} // namespace tankduel::testing
