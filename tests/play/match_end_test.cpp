// First to N in the windows: a scripted score (hot seat: this window's own
// hits; with the stream: lines a second client sent to a listener that
// scores as the server does) reaches N, a banner names the winner and the
// score, and the keys drive nothing, N neither, until a new match: the
// scores back at 0 : 0 (here a new server, or the same one's counters
// reset). The spectator window following the same server shows the same
// winner. In a one-tank seat, N does nothing.

#include "src/client/play/match_banner.h"
#include "src/client/play/play_texts.h"
#include "src/client/play/scaled_field.h"
#include "src/client/play/watch_window.h"
#include "src/ingest/connection_batch.h"
#include "src/watch/watch_stream.h"
#include "tests/play/play_fixture.h"
#include "tests/support/loopback_client.h"

#include <memory>

namespace tankduel::testing {
namespace {

const QString kRestartHint = QStringLiteral("A new match begins when the server is restarted.");

class MatchEnd : public PlayFixture {
protected:
    // Red turns to face blue, fires and the window ticks until the shell is down.
    void redHitsBlue() {
        if (window->game().side(Side::Red).angle != 90) {
            ASSERT_EQ(turnTo(Side::Red, 90), 90);
        }
        tap(Qt::Key_Space);
        tickUntilQuiet();
    }
    bool bannerSays(const QString& text) {
        return processUntil([&] { return window->bannerText() == text; });
    }
};

TEST_F(MatchEnd, HotSeatsOwnCountReachesNAndTheKeysStopUntilANewServersZero) {
    open(Seat::HotSeat);
    window->setFirstTo(2);
    EXPECT_EQ(window->serverText(), "Playing on the server at 127.0.0.1");
    redHitsBlue();
    ASSERT_TRUE(processUntil([&] { return window->field().view().Label1->text() == "1"; }));
    EXPECT_FALSE(window->matchOver());
    EXPECT_EQ(window->bannerText(), "");
    redHitsBlue();
    ASSERT_TRUE(bannerSays("Red wins 2 : 0\n" + kRestartHint)) << window->bannerText().toStdString();
    EXPECT_TRUE(window->matchOver());
    // On screen: over the dimmed field.
    EXPECT_EQ(window->screen().banner().title(), "Red wins 2 : 0");
    EXPECT_EQ(window->screen().banner().detail(), kRestartHint);
    EXPECT_TRUE(window->screen().banner().dims());

    // Frozen: no key drives, fires or starts a round; none is held.
    const SideState before = window->game().side(Side::Red);
    for (int key : {Qt::Key_W, Qt::Key_D, Qt::Key_Space, Qt::Key_Up, Qt::Key_Return, Qt::Key_N}) {
        press(key);
        EXPECT_TRUE(tick(3).empty()) << "key " << key;
        release(key);
    }
    EXPECT_EQ(window->game().side(Side::Red).x, before.x);
    EXPECT_EQ(window->game().side(Side::Red).angle, before.angle);
    // R does nothing without a server of the window's own; the banner says how.
    EXPECT_FALSE(window->rematch());
    tap(Qt::Key_R);
    EXPECT_TRUE(tick(1).empty());

    // A new server on the same port: the window connects again and its
    // count starts at 0 : 0, a new match.
    const std::uint16_t port = listener.port();
    listener.stop();
    RecordingListener again(port);
    ASSERT_TRUE(processUntil([&] { return !window->matchOver(); })) << window->connectionText().toStdString();
    EXPECT_EQ(window->bannerText(), "");
    press(Qt::Key_W);
    window->stepTick();
    release(Qt::Key_W);
    EXPECT_EQ(window->game().side(Side::Red).x, before.x + 2) << "the keys drive again";
}

TEST_F(MatchEnd, NoTargetNeverEnds) {
    open(Seat::HotSeat);
    redHitsBlue();
    redHitsBlue();
    ASSERT_TRUE(processUntil([&] { return window->field().view().Label1->text() == "2"; }));
    EXPECT_FALSE(window->matchOver());
}

// The server: lines from any client scored as the server scores them, its
// scene sent on the watch stream.
class MatchEndWithStream : public MatchEnd {
protected:
    // A second client's lines, whole, taken in before it returns.
    void secondClientSends(const std::string& lines) {
        LoopbackClient client(server.port());
        ASSERT_TRUE(client.connected());
        client.send(lines);
        client.shutdownWrite();
        ASSERT_TRUE(client.waitForServerClose());
    }

    TFormatSettings settings;
    SceneModel scene;
    EphemeralListener server{[this](ConnectionContext& context) { applyNextBatch(context, settings, scene); }};
    WatchStream stream{scene, 0};
};

TEST_F(MatchEndWithStream, TheServersScoreReachesNInEveryWindowThatFollowsIt) {
    open(Seat::RedOnly);
    window->setFirstTo(3);
    window->useWatchStream(stream.port());
    WatchWindow watcher(QStringLiteral("127.0.0.1"), stream.port());
    watcher.banner().setTarget(3);
    watcher.show();
    ASSERT_TRUE(processUntil([&] { return window->field().showsStream() && watcher.stream().isLive(); }));

    // Blue's shell in red's box twice, red's in blue's three times.
    secondClientSends("2120 140;0\n2120 141;0\n11290 140;0\n11290 141;0\n");
    ASSERT_TRUE(processUntil([&] { return window->field().streamView()->Label1->text() == "2"; }));
    EXPECT_FALSE(window->matchOver());
    secondClientSends("11290 142;0\n");
    const QString won = "Red wins 3 : 2\n" + kRestartHint;
    ASSERT_TRUE(bannerSays(won)) << window->bannerText().toStdString();
    ASSERT_TRUE(processUntil([&] { return watcher.banner().shownText() == won; }))
        << watcher.banner().shownText().toStdString();

    // Frozen: red's keys drive nothing, N neither.
    for (int key : {Qt::Key_W, Qt::Key_Up, Qt::Key_Space, Qt::Key_N}) {
        press(key);
        EXPECT_TRUE(tick(3).empty()) << "key " << key;
        release(key);
    }
    // More hits change nothing: the match is over.
    secondClientSends("2120 142;0\n");
    ASSERT_TRUE(processUntil([&] { return window->field().streamView()->Label2->text() == "3"; }));
    EXPECT_EQ(window->bannerText(), won);

    // The scores back at 0 : 0 (a server started anew): both banners go.
    {
        SceneModel::Change change = scene.change();
        change.setCounters(0, 0);
        change.setLabel(Side::Red, 0);
        change.setLabel(Side::Blue, 0);
    }
    ASSERT_TRUE(processUntil([&] { return !window->matchOver() && !watcher.banner().over(); }));
    EXPECT_EQ(window->bannerText(), "");
    EXPECT_EQ(watcher.banner().shownText(), "");
    press(Qt::Key_W);
    EXPECT_FALSE(tick(1).empty()) << "the keys drive again";
    release(Qt::Key_W);
}

TEST_F(MatchEnd, InAOneTankSeatNSendsNothingAndTheKeyHelpLeavesItOut) {
    for (Seat seat : {Seat::RedOnly, Seat::BlueOnly}) {
        open(seat);
        EXPECT_FALSE(window->keysText().contains("N:")) << window->keysText().toStdString();
        EXPECT_FALSE(moreKeyHelp(seat).contains("N ")) << moreKeyHelp(seat).toStdString();
        press(Qt::Key_W);
        ASSERT_FALSE(tick(10).empty());
        release(Qt::Key_W);
        tick(1);
        tap(Qt::Key_N);
        EXPECT_TRUE(tick(3).empty()) << "N sent a line";
    }
    // Hot seat keeps it: both tanks go home.
    open(Seat::HotSeat);
    EXPECT_TRUE(window->keysText().contains("N: new round")) << window->keysText().toStdString();
    press(Qt::Key_W);
    ASSERT_FALSE(tick(10).empty());
    release(Qt::Key_W);
    tick(1);
    tap(Qt::Key_N);
    const std::vector<PositionReport> round = tick(1);
    EXPECT_TRUE(std::any_of(round.begin(), round.end(), [](const PositionReport& r) {
        return isTank(r, Side::Red) && r.y == 128;
    })) << "no red tank back at its start";
}

} // namespace
} // namespace tankduel::testing
