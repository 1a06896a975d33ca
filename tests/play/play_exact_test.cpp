// The play window of a one-side seat wired to the watch stream: it tells the
// game where the stream shows the other tank, and that it is not known once
// the stream goes, and says which way its shells score. The stream is the
// real one, over a scene that takes this window's lines as the server would,
// with the other tank where another player's line put it. (The rules
// themselves are the game's, in client_tests.)

#include "src/watch/watch_stream.h"
#include "tests/play/play_fixture.h"
#include "tests/support/server_lines.h"

#include <memory>

namespace tankduel::testing {
namespace {

const QString kExact = QStringLiteral("Hits: exact, the other tank from the watch stream");
const QString kAway = QStringLiteral("Hits: 30-pixel steps, the watch stream is away (the other tank unknown)");
const QString kNoStream = QStringLiteral("Hits: 30-pixel steps, no watch stream (--watch-port shows the other tank)");

const PositionReport kParked{Side::Red, GameObject::Shell, DuelGame::kParkedX, DuelGame::kParkedY, 90};

class PlayExact : public PlayFixture {
protected:
    // Reads and applies the lines as the server would; the hits they scored.
    int toServer(const std::vector<PositionReport>& reports) { return applyReports(server, reports); }

    bool playsExactly() {
        return processUntil([&] { return window->game().knowsOpponent() && window->hitRuleText() == kExact; });
    }

    // Red fires and the window ticks until the shell is down; red's shell
    // lines, which the server takes in (`hits`: what they scored).
    std::vector<PositionReport> fire(int& hits) {
        tap(Qt::Key_Space);
        const std::vector<PositionReport> lines = tickUntilQuiet();
        hits = toServer(lines);
        return only(lines, Side::Red, GameObject::Shell);
    }

    SceneModel server; // the match the stream sends
};

TEST_F(PlayExact, TheWindowSaysHowASeatsShellsScore) {
    open(Seat::HotSeat);
    EXPECT_EQ(window->hitRuleText(), "");
    for (Seat seat : {Seat::RedOnly, Seat::BlueOnly}) {
        open(seat);
        EXPECT_EQ(window->hitRuleText(), kNoStream);
        EXPECT_FALSE(window->game().knowsOpponent());
    }
}

TEST_F(PlayExact, FollowingTheStreamTheSeatScoresOnceAndFallsBackWhileItIsAway) {
    open(Seat::RedOnly);
    toServer(greeting);
    toServer({{Side::Blue, GameObject::Tank, 250, 128, 0}}); // the other player's tank
    auto stream = std::make_unique<WatchStream>(server, 0);
    const std::uint16_t port = stream->port();
    window->useWatchStream(port);
    EXPECT_EQ(window->hitRuleText(), kAway) << "before the stream's first block";
    ASSERT_TRUE(playsExactly()) << window->hitRuleText().toStdString();

    // Red turns to blue, drives a little way and fires: a line every tick,
    // the first place inside blue's box, then the shell is parked.
    ASSERT_EQ(turnTo(Side::Red, 90), 90);
    press(Qt::Key_W);
    toServer(tick(30));
    release(Qt::Key_W);
    ASSERT_EQ(window->game().side(Side::Red).x, 68);
    int hits = 0;
    std::vector<PositionReport> shell = fire(hits);
    EXPECT_EQ(hits, 1);
    ASSERT_GE(shell.size(), 3u);
    EXPECT_EQ(shell.back(), kParked);
    // The drawn shell, 15 wide at 90 degrees, first touches blue's box
    // (x 250) with its corner at 238: the hit is reported 7 px inside the box.
    EXPECT_EQ(shell[shell.size() - 2].x, 257) << "the shell ends on its hit";
    EXPECT_EQ(shell[1].x - shell[0].x, 7);

    // Red drives on into blue: it stops against it.
    press(Qt::Key_W);
    const std::vector<PositionReport> drive = tickUntilQuiet();
    release(Qt::Key_W);
    toServer(drive);
    ASSERT_FALSE(drive.empty());
    EXPECT_EQ(drive.back(), (PositionReport{Side::Red, GameObject::Tank, 220, 128, 90}));

    // The stream goes: 30-pixel steps, and nothing keeps red out of blue.
    stream.reset();
    ASSERT_TRUE(processUntil([&] { return window->hitRuleText() == kAway; })) << window->hitRuleText().toStdString();
    EXPECT_FALSE(window->game().knowsOpponent());
    shell = fire(hits);
    ASSERT_GE(shell.size(), 3u);
    for (std::size_t i = 1; i + 1 < shell.size(); ++i)
        EXPECT_EQ(shell[i].x - shell[i - 1].x, DuelGame::kSeatShellStride) << i;
    press(Qt::Key_W);
    EXPECT_TRUE(window->game().side(Side::Red).moving);
    release(Qt::Key_W);

    // Back: exact again, with blue where the new stream shows it.
    toServer({{Side::Blue, GameObject::Tank, 300, 128, 0}});
    WatchStream again(server, port);
    ASSERT_TRUE(playsExactly()) << window->hitRuleText().toStdString();
    shell = fire(hits);
    EXPECT_EQ(hits, 1);
    ASSERT_GE(shell.size(), 2u);
    EXPECT_EQ(shell.back(), kParked);
    EXPECT_EQ(shell[shell.size() - 2].x, 307) << "7 px inside the box";
}

} // namespace
} // namespace tankduel::testing
