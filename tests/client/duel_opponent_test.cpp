// A one-side seat told where the other tank stands (the play window takes it
// from the watch stream) and told when that is not known any more: its shells
// fly as in hot seat and end on their hit, its tank keeps out of the other,
// and a shell in flight when the stream goes or comes keeps to its rule.

#include "tests/client/duel_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace tankduel {
namespace {

using testing::DuelDriver;
using testing::only;

const TankPlace kBlueAtStart{280, 128, 0};

PositionReport parked(Side side, int angle) {
    return {side, GameObject::Shell, DuelGame::kParkedX, DuelGame::kParkedY, double(angle)};
}

// Ticks until the shell is down; each tick's shell line, or none.
std::vector<std::vector<PositionReport>> flight(DuelDriver& d, Side side) {
    std::vector<std::vector<PositionReport>> ticks;
    for (int i = 0; i < DuelDriver::kMaxFlightTicks && d.game.side(side).shellFlying; ++i)
        ticks.push_back(only(d.tick(), side, GameObject::Shell));
    EXPECT_FALSE(d.game.side(side).shellFlying);
    return ticks;
}

TEST(DuelOpponent, OnlyASeatIsToldAndHotSeatAlwaysKnows) {
    DuelGame hot(Seat::HotSeat), seat(Seat::BlueOnly);
    EXPECT_TRUE(hot.knowsOpponent());
    EXPECT_FALSE(seat.knowsOpponent());
    hot.forgetOpponent();
    EXPECT_TRUE(hot.knowsOpponent());
    seat.setOpponent({8, 128, 0});
    EXPECT_TRUE(seat.knowsOpponent());
    seat.forgetOpponent();
    EXPECT_FALSE(seat.knowsOpponent());
    // Hot seat drives the other tank itself: a place from outside changes nothing.
    DuelDriver told(Seat::HotSeat), untold(Seat::HotSeat);
    told.game.setOpponent({20, 128, 0});
    told.turnTo(Side::Red, 90);
    untold.turnTo(Side::Red, 90);
    EXPECT_EQ(told.fire(Side::Red), untold.fire(Side::Red));
}

TEST(DuelOpponent, AShellFliesAsInHotSeatAndEndsOnItsHit) {
    DuelDriver d(Seat::RedOnly), hot(Seat::HotSeat);
    d.game.setOpponent(kBlueAtStart);
    d.turnTo(Side::Red, 90);
    hot.turnTo(Side::Red, 90);
    const std::vector<PositionReport> reference = only(hot.fire(Side::Red), Side::Red, GameObject::Shell);
    d.game.press(Side::Red, Control::Fire);
    const auto ticks = flight(d, Side::Red);
    std::vector<PositionReport> shell;
    for (const auto& lines : ticks) {
        ASSERT_LE(lines.size(), 1u);
        shell.insert(shell.end(), lines.begin(), lines.end());
    }
    // A line every tick, as in hot seat, up to the tank: then the one place
    // whose drawn shell comes within 6 px of the box (x 263) is held back,
    // and the next tick sends the hit, 7 px inside the box (hot seat: 1 px),
    // then the parking line.
    ASSERT_GE(shell.size(), 3u);
    EXPECT_EQ(shell[shell.size() - 2].x, 287);
    EXPECT_EQ(shell.back(), parked(Side::Red, 90));
    std::vector<PositionReport> expected = reference;
    ASSERT_EQ(expected[expected.size() - 3].x, 263);
    ASSERT_EQ(expected[expected.size() - 2].x, 281);
    expected.erase(expected.end() - 3);
    expected[expected.size() - 2].x = 287;
    EXPECT_EQ(shell, expected);
    for (std::size_t i = 0; i + 3 < ticks.size(); ++i)
        EXPECT_EQ(ticks[i].size(), 1u) << "tick " << i;
}

// Red at its start place turned right; blue known at (blueX, 128).
struct MeetCase {
    const char* name;
    float blueX;
    Control control;
    int endX; // where red stands once the key has been held long enough
};

TEST(DuelOpponent, TheSeatsTankDoesNotDriveIntoTheKnownTank) {
    const MeetCase cases[] = {
        {"up to the tank", 280, Control::Forward, 250},
        // The stream showed blue over red already: red backs out of it, but
        // never goes deeper.
        {"backs out of an overlap", 20, Control::Back, 0},
        {"no deeper into an overlap", 20, Control::Forward, 8},
        // Where the server holds blue at a fraction, red stops short of it.
        {"a fraction", 250.5f, Control::Forward, 220},
    };
    for (const MeetCase& c : cases) {
        SCOPED_TRACE(c.name);
        DuelDriver d(Seat::RedOnly);
        d.turnTo(Side::Red, 90);
        d.game.setOpponent({c.blueX, 128, 0});
        d.hold(Side::Red, c.control, 200);
        EXPECT_EQ(d.game.side(Side::Red).x, c.endX);
        EXPECT_FALSE(d.game.side(Side::Red).moving);
        // Not known any more: nothing stops it.
        d.game.forgetOpponent();
        d.game.press(Side::Red, Control::Forward);
        EXPECT_TRUE(d.game.side(Side::Red).moving);
    }
}

TEST(DuelOpponent, AShellInFlightWhenTheTankIsLostGoesOnInStridesFromItsLastLine) {
    DuelDriver d(Seat::RedOnly);
    d.game.setOpponent({280, 300, 0}); // off the shell's way
    d.turnTo(Side::Red, 90);
    d.game.press(Side::Red, Control::Fire);
    std::vector<PositionReport> exact;
    for (int i = 0; i < 5; ++i) {
        const auto lines = only(d.tick(), Side::Red, GameObject::Shell);
        ASSERT_EQ(lines.size(), 1u) << "a line every tick while the tank is known";
        exact.push_back(lines[0]);
    }
    d.game.forgetOpponent();
    std::vector<PositionReport> strides;
    std::vector<int> gaps;
    int since = 0;
    for (const auto& lines : flight(d, Side::Red)) {
        ++since;
        if (lines.empty())
            continue;
        strides.push_back(lines[0]);
        gaps.push_back(since);
        since = 0;
    }
    ASSERT_GE(strides.size(), 3u);
    EXPECT_EQ(strides.back(), parked(Side::Red, 90));
    strides.pop_back();
    PositionReport last = exact.back();
    for (std::size_t i = 0; i < strides.size(); ++i) {
        EXPECT_EQ(strides[i].x - last.x, DuelGame::kSeatShellStride) << i;
        EXPECT_EQ(strides[i].y, last.y) << i;
        EXPECT_GE(gaps[i], 4);
        EXPECT_LE(gaps[i], 6);
        last = strides[i];
    }
}

TEST(DuelOpponent, AShellFiredInStridesStaysInStridesAndTheNextFliesExactly) {
    DuelDriver d(Seat::RedOnly);
    d.turnTo(Side::Red, 90);
    d.game.press(Side::Red, Control::Fire);
    d.game.release(Side::Red, Control::Fire);
    const std::vector<PositionReport> first = only(d.tick(), Side::Red, GameObject::Shell);
    ASSERT_EQ(first.size(), 1u);
    d.game.setOpponent(kBlueAtStart);
    std::vector<PositionReport> shell = first;
    for (const auto& lines : flight(d, Side::Red))
        shell.insert(shell.end(), lines.begin(), lines.end());
    // 30 px apart all the way, through the blue box too.
    ASSERT_GE(shell.size(), 3u);
    for (std::size_t i = 1; i + 1 < shell.size(); ++i)
        EXPECT_EQ(shell[i].x - shell[i - 1].x, DuelGame::kSeatShellStride) << i;

    // The next one knows the tank.
    d.game.press(Side::Red, Control::Fire);
    const auto ticks = flight(d, Side::Red);
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_EQ(ticks[0].size(), 1u);
    EXPECT_EQ(ticks[1].size(), 1u);
    EXPECT_EQ(ticks[1][0].x - ticks[0][0].x, 7) << "a tick's way";
    EXPECT_EQ(ticks.back(), std::vector<PositionReport>{parked(Side::Red, 90)});
    EXPECT_EQ(ticks[ticks.size() - 2][0].x, 287) << "the hit, 7 px inside the box, then parked";
}

TEST(DuelOpponent, AShellHeldBackAtTheGunWhenTheTankIsLostLeavesInStrides) {
    // Blue known right in front of red's gun: the shell's first place, drawn
    // 15 wide at 90 degrees (x 29.5 to 44.5), is near its box (x 46) but
    // does not touch it, so no line goes.
    DuelDriver d(Seat::RedOnly);
    d.turnTo(Side::Red, 90);
    DuelDriver reference(Seat::RedOnly);
    reference.turnTo(Side::Red, 90);
    const std::vector<PositionReport> strides = only(reference.fire(Side::Red), Side::Red, GameObject::Shell);

    d.game.setOpponent({46, 128, 0});
    d.game.press(Side::Red, Control::Fire);
    EXPECT_TRUE(only(d.tick(), Side::Red, GameObject::Shell).empty());
    d.game.forgetOpponent();
    // As if fired in strides now.
    EXPECT_EQ(only(d.fire(Side::Red), Side::Red, GameObject::Shell), strides);
}

} // namespace
} // namespace tankduel
