#include "src/client/duel_game.h"

#include "src/client/simulation.h"
#include "src/window/scene/design_geometry.h"
#include "src/window/scene/position_update.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tankduel {

namespace {

using simulation::kTicksPerSecond;

constexpr int kTankStep = DuelGame::kTankSpeed / kTicksPerSecond;   // px
constexpr int kTurnStep = DuelGame::kTurnRate / kTicksPerSecond;    // degrees
constexpr int kShellStep = DuelGame::kShellSpeed / kTicksPerSecond; // px
static_assert(kTankStep * kTicksPerSecond == DuelGame::kTankSpeed);
static_assert(kTurnStep * kTicksPerSecond == DuelGame::kTurnRate);
static_assert(kShellStep * kTicksPerSecond == DuelGame::kShellSpeed);

// Where a tank's corner may go: its whole box on the playing field.
constexpr int kTank = int(design::kTankSize);
constexpr int kMinX = simulation::kFieldLeft, kMaxX = simulation::kFieldRight - kTank;
constexpr int kMinY = simulation::kFieldTop, kMaxY = simulation::kFieldBottom - kTank;

// The tip of the gun relative to the tank box's centre at angle 0. The
// 90 by 89 bitmap is fitted into the box at a third of its size, 1/6 px
// down; the barrel covers columns 45 to 47 from row 2.
constexpr double kBitmapScale = 1.0 / 3;
constexpr double kBitmapTop = (design::kTankSize - 89 * kBitmapScale) / 2;
constexpr double kTipX = (45 + 48) / 2.0 * kBitmapScale - design::kTankSize / 2;
constexpr double kTipY = 2 * kBitmapScale + kBitmapTop - design::kTankSize / 2;

// Half up rather than away from zero: adding a whole number before or after
// rounding then gives the same, also for shells left of x 0.
int roundHalfUp(double v) {
    return int(std::floor(v + 0.5));
}

// Any part of a shell's box still over the playing field.
bool shellOverField(int x, int y) {
    return x + design::kShellWidth > simulation::kFieldLeft && x < simulation::kFieldRight &&
           y + design::kShellHeight > simulation::kFieldTop && y < simulation::kFieldBottom;
}

bool tanksOverlap(int ax, int ay, int bx, int by) {
    return std::abs(ax - bx) < kTank && std::abs(ay - by) < kTank;
}

// A duel reports whole numbers only.
PositionReport wholeReport(Side side, GameObject object, int x, int y, int angle) {
    return {side, object, double(x), double(y), double(angle)};
}

ElementState tankState(int x, int y, int angle) {
    return {float(x), float(y), design::kTankSize, design::kTankSize, float(angle), true};
}

ElementState shellState(int x, int y, int angle) {
    return {float(x), float(y), design::kShellWidth, design::kShellHeight, float(angle), true};
}

} // namespace

DuelGame::DuelGame(Seat seat) : seat_(seat) {
    red_.side = Side::Red;
    red_.driven = seat != Seat::BlueOnly;
    blue_.side = Side::Blue;
    blue_.driven = seat != Seat::RedOnly;
    for (Crew* s : {&red_, &blue_})
        toStart(*s);
}

void DuelGame::toStart(Crew& s) {
    const design::Box& box = s.side == Side::Red ? design::kImage1 : design::kImage2;
    s.x = int(box.x);
    s.y = int(box.y);
    s.angle = 0;
    s.exactX = s.x;
    s.exactY = s.y;
}

void DuelGame::press(Side side, Control control) {
    Crew& s = crew(side);
    if (!s.driven || isHeld(s, control))
        return;
    s.held[int(control)] = true;
    if (control == Control::Fire && s.flight == Flight::None)
        s.flight = Flight::Launch;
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

bool DuelGame::driveTarget(const Crew& s, int angle, double& exactX, double& exactY) const {
    const int drive = int(isHeld(s, Control::Forward)) - int(isHeld(s, Control::Back));
    if (drive == 0)
        return false;
    const simulation::Direction heading = simulation::directionOf(angle);
    // Each axis stops at its edge, so a tank at an angle slides along a wall.
    exactX = std::clamp(s.exactX + drive * kTankStep * heading.sin, double(kMinX), double(kMaxX));
    exactY = std::clamp(s.exactY - drive * kTankStep * heading.cos, double(kMinY), double(kMaxY));
    if (exactX == s.exactX && exactY == s.exactY)
        return false;
    if (seat_ == Seat::HotSeat) {
        const Crew& other = s.side == Side::Red ? blue_ : red_;
        if (tanksOverlap(roundHalfUp(exactX), roundHalfUp(exactY), other.x, other.y))
            return false;
    }
    return true;
}

void DuelGame::moveTank(Crew& s, std::vector<PositionReport>& reports) {
    const int turn = int(isHeld(s, Control::TurnRight)) - int(isHeld(s, Control::TurnLeft));
    const int angle = (s.angle + turn * kTurnStep + 360) % 360;
    double exactX, exactY;
    if (driveTarget(s, angle, exactX, exactY)) {
        s.exactX = exactX;
        s.exactY = exactY;
    }
    const int x = roundHalfUp(s.exactX), y = roundHalfUp(s.exactY);
    if (x == s.x && y == s.y && angle == s.angle)
        return;
    s.x = x;
    s.y = y;
    s.angle = angle;
    reports.push_back(wholeReport(s.side, GameObject::Tank, x, y, angle));
}

void DuelGame::launch(Crew& s) {
    const simulation::Direction heading = simulation::directionOf(s.angle);
    const double tipX = s.x + design::kTankSize / 2 + kTipX * heading.cos - kTipY * heading.sin;
    const double tipY = s.y + design::kTankSize / 2 + kTipX * heading.sin + kTipY * heading.cos;
    s.shellAngle = s.angle;
    s.originX = tipX - design::kShellWidth / 2;
    s.originY = tipY - design::kShellHeight / 2;
    s.shellReports = 0;
    s.strideOnX = s.strideOnY = false;
    if (seat_ == Seat::HotSeat) {
        s.stepX = kShellStep * heading.sin;
        s.stepY = -kShellStep * heading.cos;
        s.ticksPerReport = 1;
    } else {
        // The axis the shell mostly moves on takes exactly the stride, the
        // other its share of it.
        const double across = std::abs(heading.sin), down = std::abs(heading.cos);
        const double stride = kSeatShellStride;
        if (across >= down) {
            s.strideOnX = true;
            s.stepX = heading.sin > 0 ? stride : -stride;
            s.stepY = -stride * heading.cos / across;
        } else {
            s.strideOnY = true;
            s.stepY = heading.cos > 0 ? -stride : stride;
            s.stepX = stride * heading.sin / down;
        }
        const double along = std::hypot(s.stepX, s.stepY);
        s.ticksPerReport = std::max(1, roundHalfUp(along / kShellStep));
    }
    s.flight = Flight::Flying;
}

void DuelGame::shellPoint(const Crew& s, int report, int& x, int& y) const {
    // Whole strides are added after rounding, so consecutive lines differ by
    // exactly the stride on that axis.
    x = s.strideOnX ? roundHalfUp(s.originX) + report * int(s.stepX) : roundHalfUp(s.originX + report * s.stepX);
    y = s.strideOnY ? roundHalfUp(s.originY) + report * int(s.stepY) : roundHalfUp(s.originY + report * s.stepY);
}

void DuelGame::moveShell(Crew& s, std::vector<PositionReport>& reports) {
    switch (s.flight) {
    case Flight::None:
        return;
    case Flight::Park:
        park(s, reports);
        return;
    case Flight::Launch:
        launch(s);
        break;
    case Flight::Flying:
        if (--s.ticksToReport > 0)
            return;
        ++s.shellReports;
        break;
    }
    s.ticksToReport = s.ticksPerReport;

    int x, y;
    shellPoint(s, s.shellReports, x, y);
    if (seat_ == Seat::HotSeat) {
        // Every whole pixel from the last line to this one, the last line's
        // own included: the other tank may have driven onto it since. The
        // first one inside the tank is reported, once, and ends the flight.
        const int fromX = s.shellReports == 0 ? x : s.shellX, fromY = s.shellReports == 0 ? y : s.shellY;
        const int dx = x - fromX, dy = y - fromY;
        const int n = std::max(std::abs(dx), std::abs(dy));
        const Crew& other = opponent(s);
        const ElementState tank = tankState(other.x, other.y, other.angle);
        for (int i = 0; i <= n; ++i) {
            const int px = n == 0 ? fromX : fromX + roundHalfUp(double(dx) * i / n);
            const int py = n == 0 ? fromY : fromY + roundHalfUp(double(dy) * i / n);
            if (shellHitsTank(shellState(px, py, s.shellAngle), tank)) {
                s.shellX = px;
                s.shellY = py;
                s.flight = Flight::Park;
                reports.push_back(wholeReport(s.side, GameObject::Shell, px, py, s.shellAngle));
                return;
            }
        }
    }
    if (!shellOverField(x, y)) {
        park(s, reports);
        return;
    }
    s.shellX = x;
    s.shellY = y;
    reports.push_back(wholeReport(s.side, GameObject::Shell, x, y, s.shellAngle));
}

void DuelGame::tick(std::vector<PositionReport>& reports) {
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
            reports.push_back(wholeReport(s->side, GameObject::Tank, s->x, s->y, s->angle));
        }
    for (Crew* s : {&red_, &blue_})
        if (s->driven && (s->flight == Flight::Flying || s->flight == Flight::Park))
            park(*s, reports);
}

void DuelGame::park(Crew& s, std::vector<PositionReport>& reports) {
    s.flight = Flight::None;
    reports.push_back(wholeReport(s.side, GameObject::Shell, kParkedX, kParkedY, s.shellAngle));
}

void DuelGame::greeting(std::vector<PositionReport>& reports) const {
    for (const Crew* s : {&red_, &blue_})
        if (s->driven)
            reports.push_back(wholeReport(s->side, GameObject::Tank, s->x, s->y, s->angle));
}

SideState DuelGame::side(Side which) const {
    const Crew& s = crew(which);
    SideState state;
    state.driven = s.driven;
    const int turn = int(isHeld(s, Control::TurnRight)) - int(isHeld(s, Control::TurnLeft));
    double exactX, exactY;
    state.moving = s.driven && driveTarget(s, (s.angle + turn * kTurnStep + 360) % 360, exactX, exactY);
    state.turning = isHeld(s, Control::TurnLeft) || isHeld(s, Control::TurnRight);
    state.shellFlying = s.flight != Flight::None;
    state.x = s.x;
    state.y = s.y;
    state.angle = s.angle;
    return state;
}

} // namespace tankduel
