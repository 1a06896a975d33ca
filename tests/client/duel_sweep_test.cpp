// A sample of passes at a standing tank, played three ways by the rules
// alone and scored by the server's own scene: hot seat (the reference: it
// knows both tanks), a one-side seat in 30-pixel steps, and a one-side seat
// that knows the other tank from the watch stream. Following the stream, the
// seat scores exactly what hot seat scores, pass for pass: every pass whose
// drawn shell touches the tank; the figures say how many of those hits the
// 30-pixel steps lose. And a tank that stands a little off where the stream
// showed it is hit exactly when its picture is, and never twice.

#include "tests/client/duel_driver.h"
#include "tests/support/server_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace tankduel {
namespace {

using testing::DuelDriver;

// Blue stands there, facing up; red fires at it.
constexpr int kTargetX = 170, kTargetY = 260;
constexpr double kCentreX = kTargetX + 15, kCentreY = kTargetY + 15;

enum class Way { HotSeat, Steps, Stream };

struct Place {
    int angle, x, y;
    bool acrossFirst;
};

// The hits red's shell lines score on blue standing at (x, y).
int hits(const std::vector<PositionReport>& shell, int x = kTargetX, int y = kTargetY) {
    SceneModel scene;
    testing::applyLines(scene, {"20" + std::to_string(x) + " " + std::to_string(y) + ";0"});
    return testing::applyReports(scene, shell);
}

// Red's shell lines. `seenX`, `seenY`: where the stream showed blue, which
// stands at its place.
std::vector<PositionReport> shellLines(Way way, const Place& p, int seenX = kTargetX, int seenY = kTargetY) {
    DuelDriver d(way == Way::HotSeat ? Seat::HotSeat : Seat::RedOnly);
    if (way == Way::HotSeat)
        d.driveTo(Side::Blue, kTargetX, kTargetY, false, 0);
    if (way == Way::Stream)
        d.game.setOpponent({float(seenX), float(seenY), 0});
    d.driveTo(Side::Red, p.x, p.y, p.acrossFirst, p.angle);
    return testing::only(d.fire(Side::Red), Side::Red, GameObject::Shell);
}

int play(Way way, const Place& p) {
    return hits(shellLines(way, p));
}

int even(double v) {
    return 2 * int(std::lround(v / 2));
}

// Red's places: below the target shooting up-ish (-45 to 45 degrees) and
// left of it shooting right-ish (45 to 135), every 9 degrees, the line
// passing the box's middle at every second pixel from 24 px to one side to
// 24 px to the other, so that some passes only graze the box and some miss.
std::vector<Place> sample() {
    std::vector<Place> places;
    for (int angle = -45; angle <= 45; angle += 9) {
        const double tan = std::tan(angle * std::numbers::pi / 180);
        for (int offset = -24; offset <= 24; offset += 2)
            places.push_back({(angle + 360) % 360, even(kCentreX - 120 * tan + offset - 15), 380, false});
    }
    for (int angle = 45; angle <= 135; angle += 9) {
        const double cot = 1 / std::tan(angle * std::numbers::pi / 180);
        for (int offset = -24; offset <= 24; offset += 2)
            places.push_back({angle, 50, even(kCentreY + 120 * cot + offset - 15), true});
    }
    return places;
}

TEST(DuelSample, FollowingTheStreamScoresWhatHotSeatScores) {
    int passes = 0, hotSeat = 0, steps = 0, stream = 0, stepsLost = 0;
    for (const Place& p : sample()) {
        SCOPED_TRACE(::testing::Message() << "angle " << p.angle << " from (" << p.x << ", " << p.y << ")");
        const int reference = play(Way::HotSeat, p), inSteps = play(Way::Steps, p), following = play(Way::Stream, p);
        ASSERT_FALSE(::testing::Test::HasFailure());
        EXPECT_LE(reference, 1);
        EXPECT_LE(inSteps, 1);
        EXPECT_EQ(following, reference);
        ++passes;
        hotSeat += reference;
        steps += inSteps;
        stream += following;
        stepsLost += reference > inSteps;
    }
    std::cout << "[  figures ] " << passes << " passes at a standing tank: hot seat scores " << hotSeat
              << ", a --player seat in 30-pixel steps " << steps << " (" << stepsLost
              << " of hot seat's lost), following the watch stream " << stream << '\n';
    EXPECT_GT(hotSeat, passes / 2) << "a sample of passes mostly through the box";
    EXPECT_LT(steps, hotSeat) << "a sample that shows what 30-pixel steps lose";
}

// The stream shows the tank as the server drew it a few ticks ago: one that
// drove on since stands up to DuelGame::kStreamMargin px from there, any
// way. Its shell scores on it exactly when it scores on the picture: once
// when the drawn shell touched the picture, never when it did not.
TEST(DuelSample, ATankAFewPixelsOffItsStreamPlaceIsHitExactlyWhenItsPictureIs) {
    const std::vector<Place> places = sample();
    int plays = 0, scored = 0, twice = 0;
    constexpr int kOff = DuelGame::kStreamMargin;
    for (std::size_t i = 0; i < places.size(); i += 5)
        for (int dx = -kOff; dx <= kOff; dx += 2)
            for (int dy = -kOff; dy <= kOff; dy += 2) {
                const Place& p = places[i];
                SCOPED_TRACE(::testing::Message() << "angle " << p.angle << " from (" << p.x << ", " << p.y
                                                  << "), seen " << dx << ", " << dy << " off");
                const std::vector<PositionReport> shell = shellLines(Way::Stream, p, kTargetX + dx, kTargetY + dy);
                ASSERT_FALSE(::testing::Test::HasFailure());
                const int h = hits(shell);
                EXPECT_EQ(h, hits(shell, kTargetX + dx, kTargetY + dy));
                EXPECT_LE(h, 1);
                ++plays;
                scored += h == 1;
                twice += h > 1;
            }
    std::cout << "[  figures ] " << plays << " passes at a tank up to " << kOff
              << " px off where the stream showed it: " << scored << " scored once, " << twice << " twice\n";
}

} // namespace
} // namespace tankduel
