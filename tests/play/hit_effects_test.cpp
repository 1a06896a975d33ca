// A hit seen: when a side's score rises in the field shown, the hit tank
// shows a burst and the scorer's digit pulses for 30 frames, counted frame by
// frame here (no clock), after which the field is the server's picture again.
// No burst for a count that starts again, nor for the match a watch stream
// brings when it connects.

#include "src/client/play/hit_effects.h"
#include "src/client/play/watch_window.h"
#include "src/watch/watch_stream.h"
#include "tests/play/play_fixture.h"
#include "tests/support/server_lines.h"

namespace tankduel::testing {
namespace {

QImage picture(QWidget& field) {
    return field.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int differing(const QImage& a, const QImage& b, QRect area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Blue's tank at its start place, and red's score digit.
const QRect kBlueTank(280, 128, 30, 30);
const QRect kRedScore(0, 49, 120, 32);

class HitEffectsTest : public PlayFixture {};

TEST_F(HitEffectsTest, AHitShowsABurstOnTheHitTankAndPulsesTheScoreFor30Frames) {
    open(Seat::HotSeat);
    HitEffects& effects = window->field().effects();
    ASSERT_EQ(turnTo(Side::Red, 90), 90);
    window->field().view().refreshNow();
    const QImage before = picture(window->field());
    EXPECT_EQ(effects.burstFramesLeft(Side::Blue), 0);

    QList<Side> rose;
    QObject::connect(&effects, &HitEffects::scoreRose, [&](Side s) { rose << s; });
    tap(Qt::Key_Space);
    tickUntilQuiet();
    ASSERT_TRUE(processUntil([&] { return effects.burstFramesLeft(Side::Blue) > 0; }));
    EXPECT_EQ(rose, QList<Side>{Side::Red});
    EXPECT_EQ(effects.burstFramesLeft(Side::Blue), HitEffects::kFrames);
    EXPECT_EQ(effects.pulseFramesLeft(Side::Red), HitEffects::kFrames);
    EXPECT_EQ(effects.burstFramesLeft(Side::Red), 0);
    EXPECT_EQ(effects.pulseFramesLeft(Side::Blue), 0);

    // The frames change what shows over the tank and the digit, frame by frame.
    QImage shown = picture(window->field());
    EXPECT_GT(differing(shown, before, kBlueTank), 100) << "the burst over the blue tank";
    EXPECT_GT(differing(shown, before, kRedScore), 20) << "the digit's pulse";
    for (int frame = 1; frame < HitEffects::kFrames; ++frame) {
        effects.advanceFrame();
        const QImage next = picture(window->field());
        EXPECT_NE(next, shown) << "frame " << frame;
        shown = next;
    }
    EXPECT_EQ(effects.burstFramesLeft(Side::Blue), 1);
    effects.advanceFrame();
    EXPECT_EQ(effects.burstFramesLeft(Side::Blue), 0);
    EXPECT_EQ(effects.pulseFramesLeft(Side::Red), 0);

    // Then the tank shows as before, and the digit as the new score.
    const QImage after = picture(window->field());
    EXPECT_EQ(differing(after, before, kBlueTank), 0);
    EXPECT_NE(differing(after, before, kRedScore), 0) << "the digit reads 1 now";
    EXPECT_EQ(rose.size(), 1);
}

TEST_F(HitEffectsTest, ACountThatStartsAgainIsNoHit) {
    open(Seat::HotSeat);
    HitEffects& effects = window->field().effects();
    ASSERT_EQ(turnTo(Side::Red, 90), 90);
    tap(Qt::Key_Space);
    tickUntilQuiet();
    ASSERT_TRUE(processUntil([&] { return effects.burstFramesLeft(Side::Blue) > 0; }));
    for (int frame = 0; frame < HitEffects::kFrames; ++frame)
        effects.advanceFrame();
    window->field().resetCount(); // a new connection
    window->field().view().refreshNow();
    EXPECT_EQ(window->field().view().Label1->text(), "0");
    EXPECT_EQ(effects.burstFramesLeft(Side::Blue), 0);
    EXPECT_EQ(effects.pulseFramesLeft(Side::Red), 0);
}

TEST(WatchHitEffects, TheStreamsFirstBlockIsNoHitTheNextHitIs) {
    SceneModel server;
    applyLines(server, {"11290 140;0", "11290 140;0", "11290 140;0", "2120 140;0"});
    WatchStream stream(server, 0);
    WatchWindow window(QStringLiteral("127.0.0.1"), stream.port());
    window.effects().setTicking(false);
    window.show();
    ASSERT_TRUE(processUntil([&] { return window.stream().isLive() && window.view().Label1->text() == "3"; }));
    EXPECT_EQ(window.view().Label2->text(), "1");
    EXPECT_EQ(window.effects().burstFramesLeft(Side::Blue), 0) << "the match as it was, not a hit";
    EXPECT_EQ(window.effects().burstFramesLeft(Side::Red), 0);

    applyLines(server, {"2120 140;0"}); // blue hits the red tank again
    ASSERT_TRUE(processUntil([&] { return window.effects().burstFramesLeft(Side::Red) > 0; }));
    EXPECT_EQ(window.effects().pulseFramesLeft(Side::Blue), HitEffects::kFrames);
    EXPECT_EQ(window.effects().burstFramesLeft(Side::Blue), 0);
    EXPECT_EQ(window.view().Label2->text(), "2");
    EXPECT_EQ(window.view().Label1->text(), "3");
}

} // namespace
} // namespace tankduel::testing
