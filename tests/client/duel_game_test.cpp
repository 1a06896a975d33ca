// The rules of a keyboard duel at the model level: which keys move what, by
// how much, where a tank must stop, when a line goes out, and how a shell
// leaves the gun, flies and is parked.

#include "tests/client/duel_driver.h"
#include "tests/support/seat_greetings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace tankduel {
namespace {

using testing::DuelDriver;
using testing::only;

constexpr int kTankStep = DuelDriver::kTankStep;
constexpr int kTurnStep = DuelDriver::kTurnStep;

double sinDeg(double a) {
    return std::sin(a * std::numbers::pi / 180);
}
double cosDeg(double a) {
    return std::cos(a * std::numbers::pi / 180);
}

bool overlap(const SideState& a, const SideState& b) {
    return std::abs(a.x - b.x) < 30 && std::abs(a.y - b.y) < 30;
}

TEST(DuelGameQuiet, NothingHeldSendsNothing) {
    for (Seat seat : {Seat::HotSeat, Seat::RedOnly, Seat::BlueOnly}) {
        DuelGame game(seat);
        std::vector<PositionReport> lines;
        for (int i = 0; i < 30; ++i)
            game.tick(lines);
        EXPECT_TRUE(lines.empty()) << int(seat);
        EXPECT_FALSE(game.side(Side::Red).moving);
        EXPECT_FALSE(game.side(Side::Blue).shellFlying);
    }
}

// Red from its start place (8, 128): turned first, then one key held.
struct DriveCase {
    const char* name;
    int angle;
    Control control;
    int ticks;
    int x, y; // where it ends, worked out by hand
};

void PrintTo(const DriveCase& c, std::ostream* os) {
    *os << c.name;
}

class DuelGameDrive : public ::testing::TestWithParam<DriveCase> {};

TEST_P(DuelGameDrive, MovesTwoPixelsATickAlongTheGun) {
    const DriveCase c = GetParam();
    DuelDriver d(Seat::RedOnly);
    d.turnTo(Side::Red, c.angle);
    d.game.press(Side::Red, c.control);
    EXPECT_TRUE(d.game.side(Side::Red).moving);
    PositionReport last{};
    for (int i = 0; i < c.ticks; ++i) {
        const SideState before = d.game.side(Side::Red);
        auto lines = d.tick();
        ASSERT_EQ(lines.size(), 1u) << "tick " << i;
        last = lines[0];
        EXPECT_EQ(last.side, Side::Red);
        EXPECT_EQ(last.object, GameObject::Tank);
        EXPECT_EQ(last.angle, c.angle);
        // Rounded from a 2-pixel step, each axis moves by at most 2.
        EXPECT_LE(std::abs(last.x - before.x), kTankStep);
        EXPECT_LE(std::abs(last.y - before.y), kTankStep);
    }
    EXPECT_EQ(last.x, c.x);
    EXPECT_EQ(last.y, c.y);
    d.game.release(Side::Red, c.control);
    EXPECT_FALSE(d.game.side(Side::Red).moving);
    EXPECT_TRUE(d.tick().empty());
    EXPECT_EQ(d.game.side(Side::Red).x, c.x);
    EXPECT_EQ(d.game.side(Side::Red).y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Angles, DuelGameDrive,
                         ::testing::Values(DriveCase{"up", 0, Control::Forward, 10, 8, 108},
                                           DriveCase{"upBack", 0, Control::Back, 10, 8, 148},
                                           DriveCase{"right", 90, Control::Forward, 10, 28, 128},
                                           DriveCase{"rightBack", 90, Control::Back, 3, 2, 128},
                                           DriveCase{"down", 180, Control::Forward, 10, 8, 148},
                                           DriveCase{"leftBack", 270, Control::Back, 10, 28, 128},
                                           // 20 px at 45 degrees: 14.14 each way
                                           DriveCase{"at45", 45, Control::Forward, 10, 22, 114},
                                           // 20 px at 30 degrees: 10 across, 17.32 up
                                           DriveCase{"at30", 30, Control::Forward, 10, 18, 111},
                                           // 20 px at 120 degrees: 17.32 across, 10 down
                                           DriveCase{"at120", 120, Control::Forward, 10, 25, 138},
                                           // 20 px back from 207 degrees: 9.08 across, 17.82 up
                                           DriveCase{"at207Back", 207, Control::Back, 10, 17, 110}),
                         [](const auto& info) { return std::string(info.param.name); });

// The angle after holding a turn key for `ticks` and letting go, from 0, or
// from `from` reached by taps first.
struct TurnCase {
    Control control;
    int ticks;
    int angle;
    int from = 0;
};

TEST(DuelGameTurn, ThreeDegreesATickClockwiseOnTheRightKeyStoppingAtEveryEighthOfATurn) {
    constexpr int kPause = DuelGame::kAimPauseTicks;
    const TurnCase cases[] = {
        {Control::TurnRight, 1, 3},
        {Control::TurnLeft, 1, 357},
        {Control::TurnRight, 14, 42},
        // At 45 the turn stops for kPause ticks: let go then, and it stays there.
        {Control::TurnRight, 15, 45},
        {Control::TurnRight, 16, 45},
        {Control::TurnRight, 15 + kPause, 45},
        {Control::TurnRight, 16 + kPause, 48},
        {Control::TurnRight, 30 + kPause, 90},
        {Control::TurnRight, 30 + 2 * kPause, 90},
        {Control::TurnRight, 31 + 2 * kPause, 93},
        {Control::TurnLeft, 15, 315},
        {Control::TurnLeft, 15 + kPause, 315},
        {Control::TurnLeft, 16 + kPause, 312},
        {Control::TurnLeft, 60 + 3 * kPause, 180},
        {Control::TurnLeft, 120 + 7 * kPause, 0},
        // A new press turns at once, also from a mark, and reversing too.
        {Control::TurnRight, 1, 48, 45},
        {Control::TurnLeft, 1, 42, 45},
        {Control::TurnRight, 1, 45, 42},
        {Control::TurnRight, 2, 45, 42},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.control) << " for " << c.ticks << " from " << c.from);
        DuelDriver d(Seat::HotSeat);
        d.turnTo(Side::Blue, c.from);
        d.game.press(Side::Blue, c.control);
        EXPECT_TRUE(d.game.side(Side::Blue).turning);
        int lines = 0, last = c.from;
        for (int i = 0; i < c.ticks; ++i)
            for (const PositionReport& l : d.tick()) {
                // A line only when the angle changes, by one step, the tank standing.
                EXPECT_EQ(l, (PositionReport{Side::Blue, GameObject::Tank, 280, 128, l.angle}));
                const int step = (int(l.angle) - last + 360) % 360;
                EXPECT_EQ(step, c.control == Control::TurnRight ? kTurnStep : 360 - kTurnStep);
                last = int(l.angle);
                ++lines;
            }
        d.game.release(Side::Blue, c.control);
        EXPECT_TRUE(d.tick().empty());
        EXPECT_EQ(d.game.side(Side::Blue).angle, c.angle);
        EXPECT_EQ(last, c.angle);
        EXPECT_LE(lines, c.ticks);
    }
}

TEST(DuelGameTurn, TapsTurnOneStepEachAlsoFromAMark) {
    DuelDriver d(Seat::RedOnly);
    for (int i = 1; i <= 20; ++i) {
        d.hold(Side::Red, Control::TurnRight, 1);
        EXPECT_EQ(d.game.side(Side::Red).angle, i * kTurnStep);
    }
    // A tap that comes back before any tick saw the key up is a new press.
    d.turnTo(Side::Red, 42);
    d.game.press(Side::Red, Control::TurnRight);
    d.tick();
    d.game.release(Side::Red, Control::TurnRight);
    d.game.press(Side::Red, Control::TurnRight);
    d.tick();
    EXPECT_EQ(d.game.side(Side::Red).angle, 48);
}

TEST(DuelGameTurn, BothTurnKeysCancel) {
    DuelDriver d(Seat::RedOnly);
    d.game.press(Side::Red, Control::TurnLeft);
    d.game.press(Side::Red, Control::TurnRight);
    EXPECT_TRUE(d.tick().empty());
    d.game.press(Side::Red, Control::Forward);
    d.game.press(Side::Red, Control::Back);
    EXPECT_TRUE(d.tick().empty());
    EXPECT_FALSE(d.game.side(Side::Red).moving);
}

TEST(DuelGameTurn, DrivingWhileTurningFollowsAnArc) {
    DuelDriver d(Seat::RedOnly);
    d.hold(Side::Red, Control::Back, 20); // room for the arc below the field's top
    d.game.press(Side::Red, Control::Forward);
    d.game.press(Side::Red, Control::TurnRight);
    double x = 8, y = 168;
    constexpr int kPause = DuelGame::kAimPauseTicks;
    for (int i = 1; i <= 30 + kPause; ++i) {
        auto lines = d.tick();
        ASSERT_EQ(lines.size(), 1u);
        // Each tick turns, but at 45 degrees, then drives along the new direction.
        const int angle = (i <= 15 ? i : i <= 15 + kPause ? 15 : i - kPause) * kTurnStep;
        x += kTankStep * sinDeg(angle);
        y -= kTankStep * cosDeg(angle);
        EXPECT_EQ(lines[0].angle, angle);
        EXPECT_NEAR(lines[0].x, x, 0.5);
        EXPECT_NEAR(lines[0].y, y, 0.5);
    }
    // A quarter circle: the tank ends facing right, up and to the right of where it began.
    EXPECT_EQ(d.game.side(Side::Red).angle, 90);
    EXPECT_GT(d.game.side(Side::Red).x, 40);
    EXPECT_LT(d.game.side(Side::Red).y, 140);
}

TEST(DuelGameTurn, BothPlayersAtOnceOnOneKeyboard) {
    DuelDriver d(Seat::HotSeat);
    d.game.press(Side::Red, Control::Forward);
    d.game.press(Side::Red, Control::TurnLeft);
    d.game.press(Side::Blue, Control::Back);
    for (int i = 1; i <= 10; ++i) {
        auto lines = d.tick();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].side, Side::Red);
        EXPECT_EQ(lines[0].angle, 360 - i * kTurnStep);
        EXPECT_EQ(lines[1], (PositionReport{Side::Blue, GameObject::Tank, 280, 128.0 + i * kTankStep, 0}));
    }
    // Both fire in the same tick: tank lines first, red before blue.
    d.game.press(Side::Red, Control::Fire);
    d.game.press(Side::Blue, Control::Fire);
    auto lines = d.tick();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].side, Side::Red);
    EXPECT_EQ(lines[0].object, GameObject::Tank);
    EXPECT_EQ(lines[1].side, Side::Blue);
    EXPECT_EQ(lines[1].object, GameObject::Tank);
    EXPECT_EQ(lines[2].side, Side::Red);
    EXPECT_EQ(lines[2].object, GameObject::Shell);
    EXPECT_EQ(lines[3].side, Side::Blue);
    EXPECT_EQ(lines[3].object, GameObject::Shell);
}

// A drive key held until the tank stops: it ends against the edge (sliding
// along it when it meets it at a slant) and then sends nothing.
struct EdgeCase {
    const char* name;
    int angle;
    Control control;
    int x, y;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class DuelGameEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(DuelGameEdge, TankStopsInsideTheField) {
    const EdgeCase c = GetParam();
    DuelDriver d(Seat::RedOnly);
    d.turnTo(Side::Red, c.angle);
    d.game.press(Side::Red, c.control);
    int ticks = 0;
    // Sliding slowly along a wall, a tick may move less than a whole pixel and send nothing.
    for (; ticks < 400 && d.game.side(Side::Red).moving; ++ticks) {
        auto lines = d.tick();
        ASSERT_LE(lines.size(), 1u);
        if (lines.empty())
            continue;
        const PositionReport& l = lines[0];
        ASSERT_GE(l.x, 0);
        ASSERT_LE(l.x + 30, 367);
        ASSERT_GE(l.y, 81);
        ASSERT_LE(l.y + 30, 480);
    }
    ASSERT_LT(ticks, 400);
    EXPECT_EQ(d.game.side(Side::Red).x, c.x);
    EXPECT_EQ(d.game.side(Side::Red).y, c.y);
    EXPECT_FALSE(d.game.side(Side::Red).moving);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(d.tick().empty());
    // Turning still changes something there.
    d.game.press(Side::Red, Control::TurnRight);
    EXPECT_EQ(d.tick().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Edges, DuelGameEdge,
                         ::testing::Values(EdgeCase{"top", 0, Control::Forward, 8, 81},
                                           EdgeCase{"bottom", 180, Control::Forward, 8, 450},
                                           EdgeCase{"left", 270, Control::Forward, 0, 128},
                                           EdgeCase{"right", 90, Control::Forward, 337, 128},
                                           EdgeCase{"bottomBackingUp", 0, Control::Back, 8, 450},
                                           EdgeCase{"leftBackingUp", 90, Control::Back, 0, 128},
                                           EdgeCase{"topRightCorner", 45, Control::Forward, 337, 81},
                                           EdgeCase{"bottomLeftCorner", 225, Control::Forward, 0, 450},
                                           EdgeCase{"slidesAlongTheTop", 30, Control::Forward, 337, 81},
                                           EdgeCase{"slidesAlongTheLeft", 279, Control::Forward, 0, 81}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hot-seat: the two tanks drive into each other and stop with their boxes
// apart or touching, never overlapping.
struct MeetCase {
    const char* name;
    int blueX, blueY; // blue drives there first, down first
    int redAngle, blueAngle;
    bool redDrives, blueDrives;
};

TEST(DuelGameMeet, TanksNeverOverlapInHotSeat) {
    const MeetCase cases[] = {
        {"redIntoStandingBlue", 280, 128, 90, 0, true, false},
        {"headOn", 280, 128, 90, 270, true, true},
        {"blueBackingIntoRed", 280, 128, 0, 90, false, true},
        // Along the line between their centres, about 110 degrees from red.
        {"slanted", 280, 228, 111, 291, true, true},
        // Red meets blue's corner at a slant.
        {"corner", 200, 250, 123, 0, true, false},
    };
    for (const MeetCase& c : cases) {
        SCOPED_TRACE(c.name);
        DuelDriver d(Seat::HotSeat);
        d.driveTo(Side::Blue, c.blueX, c.blueY, false, c.blueAngle);
        d.turnTo(Side::Red, c.redAngle);
        if (c.redDrives)
            d.game.press(Side::Red, Control::Forward);
        if (c.blueDrives)
            d.game.press(Side::Blue, c.blueAngle == 90 ? Control::Back : Control::Forward);
        int ticks = 0;
        for (; ticks < 400; ++ticks) {
            const bool quiet = d.tick().empty();
            ASSERT_FALSE(overlap(d.game.side(Side::Red), d.game.side(Side::Blue))) << "tick " << ticks;
            if (quiet)
                break;
        }
        ASSERT_LT(ticks, 400);
        // They met: within a step of touching on at least one axis.
        const SideState red = d.game.side(Side::Red), blue = d.game.side(Side::Blue);
        EXPECT_TRUE(std::abs(red.x - blue.x) < 30 + 2 * kTankStep && std::abs(red.y - blue.y) < 30 + 2 * kTankStep)
            << red.x << "," << red.y << " " << blue.x << "," << blue.y;
        EXPECT_FALSE(red.moving);
        EXPECT_FALSE(blue.moving);
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(d.tick().empty());
    }
}

TEST(DuelGameMeet, StraightApproachEndsTouching) {
    DuelDriver d(Seat::HotSeat);
    d.turnTo(Side::Red, 90);
    d.hold(Side::Red, Control::Forward, 200);
    EXPECT_EQ(d.game.side(Side::Red).x, 280 - 30);
    // In a one-side seat the other tank is not known, so nothing stops the move.
    DuelDriver alone(Seat::RedOnly);
    alone.turnTo(Side::Red, 90);
    alone.hold(Side::Red, Control::Forward, 200);
    EXPECT_EQ(alone.game.side(Side::Red).x, 337);
}

TEST(DuelGameKeys, ReleaseAllStopsEveryTankButNotAFlyingShell) {
    DuelDriver d(Seat::HotSeat);
    d.game.press(Side::Red, Control::Forward);
    d.game.press(Side::Red, Control::TurnRight);
    d.game.press(Side::Blue, Control::Back);
    d.game.press(Side::Blue, Control::Fire);
    d.ticks(3);
    d.game.releaseAll();
    for (Side p : {Side::Red, Side::Blue}) {
        EXPECT_FALSE(d.game.side(p).moving);
        EXPECT_FALSE(d.game.side(p).turning);
    }
    EXPECT_TRUE(d.game.side(Side::Blue).shellFlying);
    for (int i = 0; i < 10; ++i)
        for (const PositionReport& l : d.tick())
            EXPECT_EQ(l.object, GameObject::Shell);
    // Fire was released too: the next press fires again once the shell is down.
    for (int i = 0; i < DuelDriver::kMaxFlightTicks && d.game.side(Side::Blue).shellFlying; ++i)
        d.tick();
    d.game.press(Side::Blue, Control::Fire);
    EXPECT_TRUE(d.game.side(Side::Blue).shellFlying);
}

TEST(DuelGameKeys, PressingWhatIsHeldOrReleasingWhatIsNotChangesNothing) {
    DuelDriver d(Seat::RedOnly);
    d.game.press(Side::Red, Control::Forward);
    d.game.press(Side::Red, Control::Forward);
    d.game.release(Side::Red, Control::TurnLeft);
    EXPECT_EQ(d.tick().size(), 1u);
    d.game.release(Side::Red, Control::Forward);
    EXPECT_TRUE(d.tick().empty());
}

struct SeatCase {
    Seat seat;
    Side driven, ignored;
};

TEST(DuelGameKeys, ASeatIgnoresTheOtherSidesKeys) {
    const SeatCase cases[] = {{Seat::RedOnly, Side::Red, Side::Blue}, {Seat::BlueOnly, Side::Blue, Side::Red}};
    for (const SeatCase& c : cases) {
        SCOPED_TRACE(int(c.driven));
        DuelDriver d(c.seat);
        EXPECT_TRUE(d.game.side(c.driven).driven);
        EXPECT_FALSE(d.game.side(c.ignored).driven);
        for (Control k : {Control::Forward, Control::Back, Control::TurnLeft, Control::TurnRight, Control::Fire})
            d.game.press(c.ignored, k);
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(d.tick().empty());
        EXPECT_FALSE(d.game.side(c.ignored).shellFlying);
        EXPECT_FALSE(d.game.side(c.ignored).turning);

        d.game.press(c.driven, Control::TurnRight);
        d.game.press(c.driven, Control::Fire);
        auto lines = d.tick();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].side, c.driven);
        EXPECT_EQ(lines[1].side, c.driven);
        EXPECT_EQ(lines[1].object, GameObject::Shell);
    }
}

// The tip of the gun from the bitmap's drawing: 90 by 89 at a third of its
// size in the 30 by 30 box, 1/6 px down; barrel columns 45 to 47 from row 2.
void tipOfGun(const SideState& tank, double& x, double& y) {
    const double ax = 46.5 / 3 - 15, ay = 2.0 / 3 + 1.0 / 6 - 15;
    const double s = sinDeg(tank.angle), c = cosDeg(tank.angle);
    x = tank.x + 15 + ax * c - ay * s;
    y = tank.y + 15 + ax * s + ay * c;
}

// The signed distance of a shell line's corner from the line the shell
// started on, across and along the gun's direction.
struct OnLine {
    double across, along;
};

OnLine placeOnLine(const PositionReport& start, const PositionReport& l) {
    const double dx = l.x - start.x, dy = l.y - start.y;
    const double s = sinDeg(start.angle), c = cosDeg(start.angle);
    return {dx * -c - dy * s, dx * s - dy * c};
}

struct ShotCase {
    Seat seat;
    int angle;
};

TEST(DuelGameFire, ShellLeavesTheTipAndFliesStraightUntilParked) {
    // Aimed away from the blue tank, so every flight ends at the field's edge.
    const ShotCase cases[] = {{Seat::HotSeat, 0},   {Seat::HotSeat, 180}, {Seat::HotSeat, 21},  {Seat::HotSeat, 123},
                              {Seat::HotSeat, 270}, {Seat::HotSeat, 330}, {Seat::RedOnly, 0},   {Seat::RedOnly, 90},
                              {Seat::RedOnly, 45},  {Seat::RedOnly, 30},  {Seat::RedOnly, 201}, {Seat::RedOnly, 300},
                              {Seat::RedOnly, 135}, {Seat::RedOnly, 72}};
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "seat " << int(c.seat) << " angle " << c.angle);
        DuelDriver d(c.seat);
        // From the middle of the field, so every direction has room.
        d.driveTo(Side::Red, 168, 250, false, c.angle);
        const SideState tank = d.game.side(Side::Red);
        d.game.press(Side::Red, Control::Fire);
        EXPECT_TRUE(d.game.side(Side::Red).shellFlying);
        std::vector<std::vector<PositionReport>> ticks;
        for (int i = 0; i < DuelDriver::kMaxFlightTicks && d.game.side(Side::Red).shellFlying; ++i)
            ticks.push_back(d.tick());
        ASSERT_FALSE(d.game.side(Side::Red).shellFlying);

        // The first line comes on the next tick, its centre on the tip.
        ASSERT_EQ(ticks.at(0).size(), 1u);
        const PositionReport start = ticks[0][0];
        double tipX, tipY;
        tipOfGun(tank, tipX, tipY);
        EXPECT_LE(std::abs(start.x + 5 - tipX), 0.5);
        EXPECT_LE(std::abs(start.y + 7.5 - tipY), 0.5);

        std::vector<PositionReport> shell;
        std::vector<int> gaps; // ticks between shell lines
        int since = 0;
        for (const auto& lines : ticks) {
            ++since;
            ASSERT_LE(lines.size(), 1u);
            if (lines.empty())
                continue;
            EXPECT_EQ(lines[0].side, Side::Red);
            EXPECT_EQ(lines[0].object, GameObject::Shell);
            EXPECT_EQ(lines[0].angle, c.angle);
            shell.push_back(lines[0]);
            gaps.push_back(since);
            since = 0;
        }
        // The last is the parked one; the one before it still over the field.
        ASSERT_GE(shell.size(), 3u);
        EXPECT_EQ(shell.back().x, DuelGame::kParkedX);
        EXPECT_EQ(shell.back().y, DuelGame::kParkedY);
        shell.pop_back();
        const PositionReport& lastOver = shell.back();
        EXPECT_TRUE(lastOver.x > -10 && lastOver.x < 367 && lastOver.y > 81 - 15 && lastOver.y < 480);

        const bool seatStride = c.seat != Seat::HotSeat;
        const bool acrossMostly = std::abs(sinDeg(c.angle)) >= std::abs(cosDeg(c.angle));
        double previousAlong = 0;
        for (std::size_t i = 1; i < shell.size(); ++i) {
            const OnLine p = placeOnLine(start, shell[i]);
            EXPECT_LE(std::abs(p.across), 1.5) << i; // two roundings
            const double step = p.along - previousAlong;
            previousAlong = p.along;
            if (seatStride) {
                // Exactly the stride along the main axis, every 4 to 6 ticks.
                const double main =
                    acrossMostly ? std::abs(shell[i].x - shell[i - 1].x) : std::abs(shell[i].y - shell[i - 1].y);
                EXPECT_EQ(main, DuelGame::kSeatShellStride) << i;
                EXPECT_GE(gaps[i], 4);
                EXPECT_LE(gaps[i], 6);
                EXPECT_NEAR(step / gaps[i], 7, 1);
            } else {
                EXPECT_EQ(gaps[i], 1);
                EXPECT_NEAR(step, 7, 1.5) << i;
            }
        }
        // Nothing once the shell is down.
        EXPECT_TRUE(d.tick().empty());
    }
}

TEST(DuelGameFire, OneShellPerSideAtATime) {
    DuelDriver d(Seat::HotSeat);
    d.turnTo(Side::Red, 180);
    d.game.press(Side::Red, Control::Fire);
    const std::vector<PositionReport> first = d.tick();
    d.game.release(Side::Red, Control::Fire);
    ASSERT_EQ(first.size(), 1u);
    // Pressed again and again in flight: the first shell flies on down,
    // no second one starts back at the tip.
    double y = first[0].y;
    for (int i = 0; i < 20; ++i) {
        d.game.press(Side::Red, Control::Fire);
        auto lines = d.tick();
        d.game.release(Side::Red, Control::Fire);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_GT(lines[0].y, y);
        y = lines[0].y;
    }
    // Held through the end of the flight: once parked, the shell stays down.
    d.game.press(Side::Red, Control::Fire);
    std::vector<PositionReport> rest;
    for (int i = 0; i < 200; ++i)
        for (const PositionReport& l : d.tick())
            rest.push_back(l);
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back(), (PositionReport{Side::Red, GameObject::Shell, DuelGame::kParkedX, DuelGame::kParkedY, 180}));
    for (std::size_t i = 0; i + 1 < rest.size(); ++i)
        EXPECT_GT(rest[i].y, y);
    // A new press, after the release, fires again from the tip.
    d.game.release(Side::Red, Control::Fire);
    d.game.press(Side::Red, Control::Fire);
    EXPECT_EQ(d.tick(), first);
}

TEST(DuelGameFire, PressAndReleaseBetweenTicksStillFires) {
    DuelDriver d(Seat::BlueOnly);
    d.game.press(Side::Blue, Control::Fire);
    d.game.release(Side::Blue, Control::Fire);
    auto lines = d.tick();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].side, Side::Blue);
    EXPECT_EQ(lines[0].object, GameObject::Shell);
}

TEST(DuelGameFire, AHitIsReportedOnceThenParked) {
    DuelDriver d(Seat::HotSeat);
    d.turnTo(Side::Red, 90);
    auto flight = d.fire(Side::Red);
    auto shell = only(flight, Side::Red, GameObject::Shell);
    ASSERT_GE(shell.size(), 2u);
    const PositionReport hit = shell[shell.size() - 2];
    // The drawn shell, 15 wide at 90 degrees, touches the blue box (x 280)
    // with its corner at 268: the nearest corner inside the box is sent.
    EXPECT_EQ(hit.x, 281);
    EXPECT_TRUE(hit.y > 128 && hit.y < 158);
    EXPECT_EQ(shell.back(), (PositionReport{Side::Red, GameObject::Shell, DuelGame::kParkedX, DuelGame::kParkedY, 90}));
    for (std::size_t i = 0; i + 2 < shell.size(); ++i)
        EXPECT_LT(shell[i].x, 281) << i;
}

TEST(DuelGameGreeting, TheDrivenTanksWhereTheyStand) {
    for (const testing::SeatGreeting& c : testing::seatGreetings()) {
        SCOPED_TRACE(int(c.seat));
        DuelDriver d(c.seat);
        std::vector<PositionReport> lines;
        d.game.greeting(lines);
        EXPECT_EQ(lines, c.atStart);

        // After moving, and with shells in flight: the tanks where they are now, no shell.
        for (Side p : {Side::Red, Side::Blue}) {
            d.game.press(p, Control::Back);
            d.game.press(p, Control::TurnLeft);
            d.game.press(p, Control::Fire);
        }
        d.ticks(4);
        ASSERT_TRUE(d.game.side(c.atStart[0].side).shellFlying);
        lines.clear();
        d.game.greeting(lines);
        ASSERT_EQ(lines.size(), c.atStart.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const SideState s = d.game.side(c.atStart[i].side);
            EXPECT_EQ(lines[i],
                      (PositionReport{c.atStart[i].side, GameObject::Tank, double(s.x), double(s.y), double(s.angle)}));
            EXPECT_NE(lines[i], c.atStart[i]);
        }
        // The shell goes on from its next place, as if nothing happened.
        auto next = d.tick();
        EXPECT_FALSE(only(next, c.atStart[0].side, GameObject::Shell).empty());
    }
}

TEST(DuelGameNewRound, DrivenTanksBackAtTheStartAndShellsInFlightParked) {
    const PositionReport red{Side::Red, GameObject::Tank, 8, 128, 0};
    const PositionReport blue{Side::Blue, GameObject::Tank, 280, 128, 0};
    auto parked = [](Side side, int angle) {
        return PositionReport{side, GameObject::Shell, DuelGame::kParkedX, DuelGame::kParkedY, double(angle)};
    };
    struct Case {
        Seat seat;
        std::vector<PositionReport> tanks;
    };
    const Case cases[] = {
        {Seat::HotSeat, {red, blue}},
        {Seat::RedOnly, {red}},
        {Seat::BlueOnly, {blue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.seat));
        DuelDriver d(c.seat);
        // Away from the start, turned, and firing down the long way.
        for (const PositionReport& tank : c.tanks) {
            d.turnTo(tank.side, 180);
            d.hold(tank.side, Control::Forward, 10);
        }
        for (const PositionReport& tank : c.tanks) {
            d.game.press(tank.side, Control::Fire);
            d.game.release(tank.side, Control::Fire);
        }
        d.ticks(3);
        for (const PositionReport& tank : c.tanks)
            ASSERT_TRUE(d.game.side(tank.side).shellFlying);
        std::vector<PositionReport> lines;
        d.game.newRound(lines);
        std::vector<PositionReport> expected = c.tanks;
        for (const PositionReport& tank : c.tanks) {
            EXPECT_FALSE(d.game.side(tank.side).shellFlying);
            expected.push_back(parked(tank.side, 180));
        }
        EXPECT_EQ(lines, expected);
        for (const PositionReport& tank : c.tanks) {
            const SideState s = d.game.side(tank.side);
            EXPECT_EQ((PositionReport{tank.side, GameObject::Tank, double(s.x), double(s.y), double(s.angle)}), tank);
        }
        EXPECT_TRUE(d.tick().empty()) << "lines after the new round with nothing held";

        // At the start already and no shell out: the tanks once more, nothing else.
        lines.clear();
        d.game.newRound(lines);
        EXPECT_EQ(lines, c.tanks);
    }
}

TEST(DuelGameNewRound, AShellThatJustHitIsParkedOnceAndHeldKeysDriveOn) {
    DuelDriver d(Seat::HotSeat);
    d.turnTo(Side::Red, 90);
    d.game.press(Side::Red, Control::Fire);
    d.game.release(Side::Red, Control::Fire);
    // Up to the tick that reports the hit; its park line would come next.
    bool hit = false;
    for (int i = 0; i < DuelDriver::kMaxFlightTicks && !hit; ++i)
        for (const PositionReport& l : d.tick())
            hit |= l.object == GameObject::Shell && l.x > 280 && l.x < 310;
    ASSERT_TRUE(hit);
    d.game.press(Side::Blue, Control::Back);
    std::vector<PositionReport> lines;
    d.game.newRound(lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], (PositionReport{Side::Red, GameObject::Shell, DuelGame::kParkedX, DuelGame::kParkedY, 90}));
    // Blue backs on from its start place; red's shell is not parked again.
    EXPECT_EQ(d.tick(), (std::vector<PositionReport>{{Side::Blue, GameObject::Tank, 280, 130, 0}}));
    EXPECT_FALSE(d.game.side(Side::Red).shellFlying);
}

TEST(DuelGameNewRound, AShellFiredBeforeTheNextTickLeavesFromTheStart) {
    DuelDriver d(Seat::RedOnly);
    d.hold(Side::Red, Control::Back, 20); // down to (8, 168)
    d.game.press(Side::Red, Control::Fire);
    std::vector<PositionReport> lines;
    d.game.newRound(lines);
    EXPECT_EQ(lines, (std::vector<PositionReport>{{Side::Red, GameObject::Tank, 8, 128, 0}}));
    DuelDriver fresh(Seat::RedOnly);
    fresh.game.press(Side::Red, Control::Fire);
    EXPECT_EQ(d.tick(), fresh.tick()) << "the first shell line, as fired from the start place";
}

} // namespace
} // namespace tankduel
