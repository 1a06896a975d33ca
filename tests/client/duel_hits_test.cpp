// Played duels sent to the real listener and applied to a real scene, as the
// window does: every shot whose drawn shell crosses the other tank scores
// exactly once in hot-seat, and a one-side seat's straight pass never scores
// twice.

#include "src/ingest/connection_batch.h"
#include "tests/client/duel_driver.h"
#include "tests/support/ephemeral_listener.h"
#include "tests/support/hang_guard.h"
#include "tests/support/loopback_client.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace tankduel {
namespace {

using testing::DuelDriver;
using testing::LoopbackClient;
using testing::only;

std::string text(const std::vector<PositionReport>& lines, std::size_t from = 0) {
    std::string all;
    for (std::size_t i = from; i < lines.size(); ++i)
        all += formatReport(lines[i], u'.');
    return all;
}

Side other(Side p) {
    return p == Side::Red ? Side::Blue : Side::Red;
}

class DuelHitsTest : public ::testing::Test {
protected:
    // Sends the lines over one connection and waits until the server has
    // applied them all and closed its side.
    void play(const std::vector<PositionReport>& lines) {
        LoopbackClient client(listener.port());
        ASSERT_TRUE(client.connected());
        client.send(text(lines));
        client.shutdownWrite();
        EXPECT_TRUE(client.waitForServerClose());
    }

    std::int32_t score(Side p) {
        const SceneSnapshot s = scene.peek();
        return p == Side::Red ? s.red : s.blue;
    }

    // Whole numbers carry no decimal separator, so a server that reads commas
    // takes the client's lines all the same.
    TFormatSettings settings{u','};
    SceneModel scene;
    testing::EphemeralListener listener{
        [this](ConnectionContext& context) { applyNextBatch(context, settings, scene); }};
};

// Hot-seat: the target drives to (170, 260) (the middle of the field), the
// shooter to its place, turns and fires. `offset` is how far the shell's
// line passes from the middle of the target's box, across the line (px).
struct HotShot {
    const char* name;
    Side shooter;
    int angle;
    int x, y;
    bool acrossFirst; // the shooter's way there, clear of the target
    int offset;
};

void PrintTo(const HotShot& c, std::ostream* os) {
    *os << c.name;
}

constexpr int kTargetX = 170, kTargetY = 260;

class DuelHotSeatHits : public DuelHitsTest, public ::testing::WithParamInterface<HotShot> {};

TEST_P(DuelHotSeatHits, ACrossingShotScoresExactlyOnce) {
    const HotShot c = GetParam();
    const Side target = other(c.shooter);
    DuelDriver d(Seat::HotSeat);
    d.driveTo(target, kTargetX, kTargetY, target == Side::Red, 0);
    d.driveTo(c.shooter, c.x, c.y, c.acrossFirst, c.angle);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the tanks did not get there";
    const auto flight = d.fire(c.shooter);
    play(d.sent);
    EXPECT_EQ(score(c.shooter), 1);
    EXPECT_EQ(score(target), 0);
    EXPECT_EQ(flight.back(),
              (PositionReport{c.shooter, GameObject::Shell, DuelGame::kParkedX, DuelGame::kParkedY, double(c.angle)}));
}

INSTANTIATE_TEST_SUITE_P(
    Shots, DuelHotSeatHits,
    ::testing::Values(
        HotShot{"right", Side::Red, 90, 40, 266, true, 0}, HotShot{"rightNearEdge", Side::Red, 90, 40, 278, true, 18},
        HotShot{"left", Side::Blue, 270, 310, 268, true, 0},
        HotShot{"leftNearEdge", Side::Blue, 270, 310, 280, true, -12}, HotShot{"up", Side::Red, 0, 174, 402, false, 0},
        HotShot{"upNearEdge", Side::Red, 0, 188, 402, false, 13}, HotShot{"down", Side::Blue, 180, 176, 134, true, 0},
        HotShot{"downNearEdge", Side::Blue, 180, 188, 134, true, -12},
        HotShot{"at45", Side::Red, 45, 80, 362, false, 0},
        // The drawn shell only clips a corner of the box (two pixels to
        // the right, and it passes by).
        HotShot{"at45ClipsACorner", Side::Red, 45, 90, 376, false, 16},
        HotShot{"at135ClipsACorner", Side::Blue, 135, 94, 158, false, -20},
        HotShot{"at225", Side::Red, 225, 270, 174, true, 0},
        HotShot{"at315ClipsACorner", Side::Blue, 315, 284, 350, false, 19},
        HotShot{"at30ClipsACorner", Side::Red, 30, 84, 386, false, -19},
        HotShot{"at117", Side::Blue, 117, 24, 190, false, 0},
        HotShot{"at201NearEdge", Side::Red, 201, 236, 146, true, -13},
        HotShot{"at258NearEdge", Side::Blue, 258, 310, 226, true, 13},
        HotShot{"at342", Side::Red, 342, 224, 420, false, 0},
        // Touching the target: the shell's first place is just short of it, or already inside.
        HotShot{"pointBlankRight", Side::Red, 90, 140, 260, false, 0},
        HotShot{"pointBlankUp", Side::Red, 0, 170, 290, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct Crossing {
    const char* name;
    int blueX, blueY; // blue starts there, facing down
    bool ontoLastPlace;
};

TEST_F(DuelHitsTest, HotSeatTargetDrivingAcrossThePathIsHitOnce) {
    const Crossing cases[] = {
        {"ahead of the shell", 200, 230, false},
        // Blue's box reaches the shell where only the drawn shell at its
        // last line touches it: that place is sent again, and scores.
        {"onto the shell's last place", 224, 190, true},
    };
    for (const Crossing& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t before = score(Side::Red);
        DuelDriver d(Seat::HotSeat);
        d.driveTo(Side::Blue, c.blueX, c.blueY, false, 180);
        d.driveTo(Side::Red, 40, 266, true, 90);
        // Blue drives down across the shell's line while it flies.
        d.game.press(Side::Blue, Control::Forward);
        auto shell = only(d.fire(Side::Red), Side::Red, GameObject::Shell);
        d.game.release(Side::Blue, Control::Forward);
        ASSERT_GE(shell.size(), 3u);
        const PositionReport& hit = shell[shell.size() - 2];
        EXPECT_EQ(hit == shell[shell.size() - 3], c.ontoLastPlace);
        play(d.sent);
        EXPECT_EQ(score(Side::Red), before + 1);
    }
}

TEST_F(DuelHitsTest, HotSeatShotsThatPassBesideTheTankDoNotScore) {
    DuelDriver d(Seat::HotSeat);
    d.driveTo(Side::Blue, kTargetX, kTargetY, false, 0);
    // The drawn shell (10 high at 90 degrees, from 10.5 to 20.5 px below the
    // tank's y) just below the box (y 260 to 290) and just above it, and one
    // that stops at the field's edge first.
    d.driveTo(Side::Red, 40, 280, true, 90);
    d.fire(Side::Red);
    d.driveTo(Side::Red, 40, 238, true, 90);
    d.fire(Side::Red);
    d.driveTo(Side::Red, 40, 238, true, 270);
    d.fire(Side::Red);
    play(d.sent);
    EXPECT_EQ(score(Side::Red), 0);
}

// A one-side seat shoots at the other tank standing at its start place.
struct SeatShot {
    const char* name;
    Side shooter;
    int angle;
    int x, y;
    bool acrossFirst;
    bool exactlyOne; // straight through the middle along an axis
};

void PrintTo(const SeatShot& c, std::ostream* os) {
    *os << c.name;
}

class DuelSeatHits : public DuelHitsTest, public ::testing::WithParamInterface<SeatShot> {};

TEST_P(DuelSeatHits, AStraightPassNeverScoresTwice) {
    const SeatShot c = GetParam();
    DuelDriver d(c.shooter == Side::Red ? Seat::RedOnly : Seat::BlueOnly);
    d.driveTo(c.shooter, c.x, c.y, c.acrossFirst, c.angle);
    const auto flight = d.fire(c.shooter);
    play(d.sent);
    const std::int32_t hits = score(c.shooter);
    std::cout << "[ figure   ] " << c.name << ": " << hits << " hit(s) from " << flight.size() - 1 << " shell lines\n";
    if (c.exactlyOne)
        EXPECT_EQ(hits, 1);
    else
        EXPECT_LE(hits, 1);
    EXPECT_EQ(score(other(c.shooter)), 0);
}

INSTANTIATE_TEST_SUITE_P(Passes, DuelSeatHits,
                         ::testing::Values(SeatShot{"rightThroughTheMiddle", Side::Red, 90, 120, 134, true, true},
                                           SeatShot{"upThroughTheMiddle", Side::Red, 0, 284, 300, false, true},
                                           SeatShot{"leftThroughTheMiddle", Side::Blue, 270, 178, 136, true, true},
                                           SeatShot{"upAtRedThroughTheMiddle", Side::Blue, 0, 12, 300, false, true},
                                           SeatShot{"rightNearEdge", Side::Red, 90, 120, 148, true, false},
                                           SeatShot{"leftNearEdge", Side::Blue, 270, 178, 148, true, false},
                                           SeatShot{"at45", Side::Red, 45, 168, 252, false, false},
                                           SeatShot{"at45Offset", Side::Red, 45, 178, 260, false, false},
                                           SeatShot{"at30", Side::Red, 30, 208, 268, false, false},
                                           SeatShot{"at60", Side::Red, 60, 132, 214, false, false},
                                           SeatShot{"at117", Side::Red, 117, 176, 94, true, false},
                                           SeatShot{"at135", Side::Red, 135, 232, 82, true, false},
                                           SeatShot{"at225", Side::Blue, 225, 66, 82, true, false},
                                           SeatShot{"at243", Side::Blue, 243, 78, 94, true, false},
                                           SeatShot{"at258", Side::Blue, 258, 164, 104, true, false},
                                           SeatShot{"at300", Side::Blue, 300, 146, 222, false, false},
                                           SeatShot{"at315", Side::Blue, 315, 128, 252, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two one-side seats on two computers, one connection each, into one server.
TEST_F(DuelHitsTest, TwoSeatsPlayAgainstEachOther) {
    DuelDriver red(Seat::RedOnly), blue(Seat::BlueOnly);
    LoopbackClient redClient(listener.port()), blueClient(listener.port());
    ASSERT_TRUE(redClient.connected());
    ASSERT_TRUE(blueClient.connected());
    auto sendBoth = [&](std::size_t redFrom, std::size_t blueFrom) {
        std::thread r([&] { redClient.send(text(red.sent, redFrom)); });
        blueClient.send(text(blue.sent, blueFrom));
        r.join();
    };

    // Both drive to where they face each other across the field.
    red.driveTo(Side::Red, 40, 300, true, 90);
    blue.driveTo(Side::Blue, 250, 294, false, 270);
    sendBoth(0, 0);
    ASSERT_TRUE(testing::waitUntil([&] {
        const SceneSnapshot s = scene.peek();
        return s[Element::RedTank].x == 40 && s[Element::RedTank].y == 300 && s[Element::RedTank].angle == 90 &&
               s[Element::BlueTank].x == 250 && s[Element::BlueTank].y == 294 && s[Element::BlueTank].angle == 270;
    }));
    EXPECT_EQ(score(Side::Red), 0);
    EXPECT_EQ(score(Side::Blue), 0);

    // Both fire at once; with the tanks standing, the order in which the
    // two connections' lines arrive cannot change a hit.
    const std::size_t redFrom = red.sent.size(), blueFrom = blue.sent.size();
    red.game.press(Side::Red, Control::Fire);
    blue.game.press(Side::Blue, Control::Fire);
    while (red.game.side(Side::Red).shellFlying || blue.game.side(Side::Blue).shellFlying) {
        ASSERT_LT(red.sent.size(), redFrom + 100u);
        red.tick();
        blue.tick();
    }
    sendBoth(redFrom, blueFrom);
    redClient.shutdownWrite();
    blueClient.shutdownWrite();
    EXPECT_TRUE(redClient.waitForServerClose());
    EXPECT_TRUE(blueClient.waitForServerClose());
    EXPECT_EQ(score(Side::Red), 1);
    EXPECT_EQ(score(Side::Blue), 1);
    const SceneSnapshot s = scene.peek();
    EXPECT_EQ(s[Element::RedShell].x, DuelGame::kParkedX);
    EXPECT_EQ(s[Element::BlueShell].x, DuelGame::kParkedX);
}

} // namespace
} // namespace tankduel
