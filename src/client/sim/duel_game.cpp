/*
 * Carries out the keyboard duel one tick at a time. Each tick moves every driven tank from its
 * held keys, then flies every driven side's shell through its ShellFlight toward the other tank
 * where it is known. A tank keeps an unrounded position in exactX and exactY, and reports only the
 * rounded place, and only when that place or its angle changes. The turning and aimPause fields
 * hold a held turn at each 45-degree mark. side() runs the same drive test without changing any
 * state.
 */
#include "src/client/sim/duel_game.h"

#include "src/client/sim/simulation.h"
#include "src/window/scene/design_geometry.h"

#include <algorithm>
#include <cmath>

namespace tankduel {

namespace {

using simulation::kTicksPerSecond;
using simulation::roundHalfUp;

// The static_asserts below stop the build unless both speeds divide evenly by the tick rate, so
// every step is a whole number.
constexpr int kTankStep = DuelGame::kTankSpeed / kTicksPerSecond; // px
constexpr int kTurnStep = DuelGame::kTurnRate / kTicksPerSecond;  // degrees
static_assert(kTankStep * kTicksPerSecond == DuelGame::kTankSpeed);
static_assert(kTurnStep * kTicksPerSecond == DuelGame::kTurnRate);
// With 3-degree steps from 0, a held turn reaches 45 exactly rather than jumping past it, so the
// angle % kAimMark test in moveTank fires.
static_assert(DuelGame::kAimMark % kTurnStep == 0, "a held turn lands on every mark");

// Where a tank's corner may go: its whole box on the playing field.
constexpr int kTank = int(design::kTankSize);
// Bounds for the tank's corner, so its whole box stays on the field.
constexpr int kMinX = simulation::kFieldLeft, kMaxX = simulation::kFieldRight - kTank;
constexpr int kMinY = simulation::kFieldTop, kMaxY = simulation::kFieldBottom - kTank;

// How much of a tank at (x, y) lies over the other tank's box (px²).
double overlap(int x, int y, const ElementState& other) {
    // Two equal squares overlap by the product of the overlap along each axis. For example, 10 px
    // apart across and level gives (kTank - 10) * kTank. Touching or apart gives 0.
    const double across = kTank - std::abs(x - double(other.x));
    const double down = kTank - std::abs(y - double(other.y));
    return across > 0 && down > 0 ? across * down : 0;
}

PositionReport tankReport(Side side, int x, int y, int angle) {
    return {side, GameObject::Tank, double(x), double(y), double(angle)};
}

} // namespace

DuelGame::DuelGame(Seat seat) : seat_(seat) {
    // A side this client does not drive ignores its keys and is never moved or reported.
    red_.driven = seat != Seat::BlueOnly;
    blue_.driven = seat != Seat::RedOnly;
    for (Crew* s : {&red_, &blue_})
        toStart(*s);
}

void DuelGame::toStart(Crew& s) {
    const design::Box& box = s.side == Side::Red ? design::kImage1 : design::kImage2;
    s.x = int(box.x);
    s.y = int(box.y);
    s.angle = 0;
    s.aimPause = 0;
    s.exactX = s.x;
    s.exactY = s.y;
}

void DuelGame::press(Side side, Control control) {
    Crew& s = crew(side);
    // A second press while the key is held returns early, so it fires no second shell and does not
    // restart the turn.
    if (!s.driven || isHeld(s, control))
        return;
    s.held[int(control)] = true;
    if (control == Control::Fire)
        s.shell.fire();
    if (control == Control::TurnLeft || control == Control::TurnRight)
        s.aimPause = 0; // a new turn: the first step at once
}

void DuelGame::release(Side side, Control control) {
    Crew& s = crew(side);
    if (s.driven)
        s.held[int(control)] = false;
}

void DuelGame::releaseAll() {
    for (Crew* s : {&red_, &blue_})
        std::fill(std::begin(s->held), std::end(s->held), false);
}

void DuelGame::setOpponent(const TankPlace& place) {
    // In hot seat the other tank's place comes from its own Crew, so stream places are ignored.
    if (seat_ == Seat::HotSeat)
        return;
    hasOpponent_ = true;
    opponent_ = place;
}

void DuelGame::forgetOpponent() {
    hasOpponent_ = false;
}

bool DuelGame::otherTank(const Crew& s, ElementState& tank) const {
    if (seat_ == Seat::HotSeat) {
        const Crew& other = s.side == Side::Red ? blue_ : red_;
        tank = {float(other.x), float(other.y), design::kTankSize, design::kTankSize, float(other.angle), true};
        return true;
    }
    if (!hasOpponent_)
        return false;
    tank = {opponent_.x, opponent_.y, design::kTankSize, design::kTankSize, opponent_.angle, true};
    return true;
}

bool DuelGame::driveTarget(const Crew& s, int angle, double& exactX, double& exactY) const {
    // +1 for forward, -1 for back, 0 for neither or both.
    const int drive = int(isHeld(s, Control::Forward)) - int(isHeld(s, Control::Back));
    if (drive == 0)
        return false;
    const simulation::Direction heading = simulation::directionOf(angle);
    // Each axis stops at its edge, so a tank at an angle slides along a wall.
    exactX = std::clamp(s.exactX + drive * kTankStep * heading.sin, double(kMinX), double(kMaxX));
    exactY = std::clamp(s.exactY - drive * kTankStep * heading.cos, double(kMinY), double(kMaxY));
    // Clamped on both axes against a corner, so the tank stays put and side() shows it as not
    // moving.
    if (exactX == s.exactX && exactY == s.exactY)
        return false;
    // No move into the other tank. One that stands over it already (the
    // stream's picture is a few ticks old, or a new round put this tank back
    // on its start place) may move as long as it goes no deeper.
    ElementState other;
    // Equal overlap is allowed, so two apart tanks (0 and 0) move freely.
    if (otherTank(s, other) && overlap(roundHalfUp(exactX), roundHalfUp(exactY), other) > overlap(s.x, s.y, other))
        return false;
    return true;
}

int DuelGame::turnHeld(const Crew& s) const {
    return int(isHeld(s, Control::TurnRight)) - int(isHeld(s, Control::TurnLeft));
}

int DuelGame::nextAngle(const Crew& s) const {
    const int turn = turnHeld(s);
    // While the same turn stays held and the pause runs, the angle holds. A changed direction
    // differs from turning, so it steps at once.
    if (turn == 0 || (turn == s.turning && s.aimPause > 0))
        return s.angle;
    // The added 360 keeps the result non-negative: a left turn from 0 gives (0 - 3 + 360) % 360 =
    // 357.
    return (s.angle + turn * kTurnStep + 360) % 360;
}

void DuelGame::moveTank(Crew& s, std::vector<PositionReport>& reports) {
    const int turn = turnHeld(s);
    const int angle = nextAngle(s);
    // Trace holding right from 42: the tick reaches 45 and sets the pause to 8. The next 8 ticks
    // hold at 45, counting down 8 to 1, and then the turn goes on to 48.
    if (turn != s.turning)
        s.aimPause = 0;
    else if (s.aimPause > 0)
        --s.aimPause;
    s.turning = turn;
    if (angle != s.angle && angle % kAimMark == 0)
        s.aimPause = kAimPauseTicks;
    double exactX, exactY;
    // The drive uses this tick's new angle.
    if (driveTarget(s, angle, exactX, exactY)) {
        s.exactX = exactX;
        s.exactY = exactY;
    }
    // Small fractional steps add up in the exact place until they change a rounded coordinate.
    const int x = roundHalfUp(s.exactX), y = roundHalfUp(s.exactY);
    if (x == s.x && y == s.y && angle == s.angle)
        return;
    s.x = x;
    s.y = y;
    s.angle = angle;
    reports.push_back(tankReport(s.side, x, y, angle));
}

void DuelGame::moveShell(Crew& s, std::vector<PositionReport>& reports) {
    ShellFlight::Target target;
    const bool known = otherTank(s, target.tank);
    // Hot seat drives the other tank itself: it is exactly where its line put it.
    target.margin = seat_ == Seat::HotSeat ? 0 : kStreamMargin;
    // The shell starts from this tick's tank place and angle.
    s.shell.tick({s.x, s.y, s.angle}, known ? &target : nullptr, reports);
}

void DuelGame::tick(std::vector<PositionReport>& reports) {
    // Every tank moves before any shell flies, so shells meet the tanks where they stand this
    // tick.
    for (Crew* s : {&red_, &blue_})
        if (s->driven)
            moveTank(*s, reports);
    for (Crew* s : {&red_, &blue_})
        if (s->driven)
            moveShell(*s, reports);
}

void DuelGame::newRound(std::vector<PositionReport>& reports) {
    for (Crew* s : {&red_, &blue_})
        if (s->driven) {
            toStart(*s);
            reports.push_back(tankReport(s->side, s->x, s->y, s->angle));
        }
    for (Crew* s : {&red_, &blue_})
        if (s->driven)
            s->shell.parkIfOut(reports);
}

void DuelGame::greeting(std::vector<PositionReport>& reports) const {
    for (const Crew* s : {&red_, &blue_})
        if (s->driven)
            reports.push_back(tankReport(s->side, s->x, s->y, s->angle));
}

SideState DuelGame::side(Side which) const {
    const Crew& s = crew(which);
    SideState state;
    state.driven = s.driven;
    double exactX, exactY;
    // The same test the tick would apply, run without moving the tank.
    state.moving = s.driven && driveTarget(s, nextAngle(s), exactX, exactY);
    state.turning = isHeld(s, Control::TurnLeft) || isHeld(s, Control::TurnRight);
    state.shellFlying = s.shell.out();
    state.shots = s.shell.launches();
    state.x = s.x;
    state.y = s.y;
    state.angle = s.angle;
    return state;
}

} // namespace tankduel
