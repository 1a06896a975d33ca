#include "src/client/sim/demo_match.h"

#include "src/client/sim/simulation.h"
#include "src/window/scene/design_geometry.h"
#include "src/window/scene/position_update.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tankduel {

namespace {

using simulation::directionOf;

constexpr double kTick = 1.0 / simulation::kTicksPerSecond;
// The demo's own pace, gentler than a duel's (DuelGame::kTankSpeed and the rest).
constexpr double kDemoTankSpeed = 90;   // px/s
constexpr double kDemoTurnRate = 180;   // degrees/s
constexpr double kDemoShellSpeed = 300; // px/s
constexpr double kBarrelReach = 20;     // from the tank's centre to the muzzle
constexpr double kMaxAimError = 10;     // degrees either way
constexpr double kDriveSeconds = 2;     // at most, then aim
constexpr double kAimSeconds = 2;       // at most, then drive on

// The field and the elements' sizes, in the demo's double arithmetic.
constexpr double kLeft = simulation::kFieldLeft, kTop = simulation::kFieldTop;
constexpr double kRight = simulation::kFieldRight, kBottom = simulation::kFieldBottom;
constexpr double kHalf = (kLeft + kRight) / 2;
constexpr double kTankSize = design::kTankSize;
constexpr double kShellWidth = design::kShellWidth, kShellHeight = design::kShellHeight;

// Clockwise from straight up, as the scene turns its elements.
double bearing(double dx, double dy) {
    double degrees = std::atan2(dx, -dy) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

// The signed turn, in (-180, 180], that takes from to to.
double turnBetween(double from, double to) {
    double d = std::fmod(to - from, 360.0);
    if (d <= -180)
        d += 360;
    if (d > 180)
        d -= 360;
    return d;
}

double roundToLine(double value) {
    const double scale = std::pow(10.0, DemoMatch::kFractionDigits);
    double r = std::round(value * scale) / scale;
    return r == 0 ? 0 : r; // no minus zero
}

bool boxInField(double x, double y, double width, double height) {
    return x >= kLeft && y >= kTop && x + width <= kRight && y + height <= kBottom;
}

} // namespace

DemoMatch::DemoMatch(std::uint32_t seed) : random_(seed) {
    // The design places the tanks start from.
    red_.side = Side::Red;
    red_.x = design::kImage1.x;
    red_.y = design::kImage1.y;
    blue_.side = Side::Blue;
    blue_.x = design::kImage2.x;
    blue_.y = design::kImage2.y;
    for (Crew* s : {&red_, &blue_}) {
        s->storedTank = {float(s->x), float(s->y), float(kTankSize), float(kTankSize), 0, true};
        s->storedShell = {0, 0, float(kShellWidth), float(kShellHeight), 0, false};
        pickWaypoint(*s);
    }
}

void DemoMatch::pickWaypoint(Crew& s) {
    // Each side keeps to its own half, so the tanks face each other across it.
    const double r = kTankSize / 2;
    double left = s.side == Side::Red ? kLeft + r : kHalf + r;
    double right = s.side == Side::Red ? kHalf - r : kRight - r;
    s.waypointX = std::uniform_real_distribution<double>(left, right)(random_);
    s.waypointY = std::uniform_real_distribution<double>(kTop + r, kBottom - r)(random_);
    s.phase = Phase::Drive;
    s.phaseSeconds = 0;
}

void DemoMatch::moveTank(Crew& s) {
    const double r = kTankSize / 2;
    double cx = s.x + r, cy = s.y + r;
    s.phaseSeconds += kTick;

    double target;
    if (s.phase == Phase::Drive) {
        target = bearing(s.waypointX - cx, s.waypointY - cy);
    } else {
        const Crew& other = opponent(s);
        target = bearing(other.x + r - cx, other.y + r - cy) + s.aimError;
    }
    double turn = turnBetween(s.angle, target);
    double step = std::clamp(turn, -kDemoTurnRate * kTick, kDemoTurnRate * kTick);
    s.angle = std::fmod(s.angle + step + 360, 360.0);

    if (s.phase == Phase::Drive) {
        if (std::abs(turn) < 45) {
            const double distance = kDemoTankSpeed * kTick * directionOf(turn).cos;
            const simulation::Direction heading = directionOf(s.angle);
            s.x = std::clamp(s.x + distance * heading.sin, kLeft, kRight - kTankSize);
            s.y = std::clamp(s.y - distance * heading.cos, kTop, kBottom - kTankSize);
        }
        bool arrived = std::hypot(s.waypointX - (s.x + r), s.waypointY - (s.y + r)) < 6;
        if (arrived || s.phaseSeconds > kDriveSeconds) {
            s.phase = Phase::Aim;
            s.phaseSeconds = 0;
            s.aimError = std::uniform_real_distribution<double>(-kMaxAimError, kMaxAimError)(random_);
        }
    } else if (std::abs(turn) < 1 && !s.shellFlying) {
        fire(s);
        pickWaypoint(s);
    } else if (s.phaseSeconds > kAimSeconds) {
        pickWaypoint(s);
    }
}

void DemoMatch::fire(Crew& s) {
    const double r = kTankSize / 2;
    const simulation::Direction heading = directionOf(s.angle);
    double muzzleX = s.x + r + kBarrelReach * heading.sin;
    double muzzleY = s.y + r - kBarrelReach * heading.cos;
    s.shellX = muzzleX - kShellWidth / 2;
    s.shellY = muzzleY - kShellHeight / 2;
    s.shellAngle = s.angle;
    // A tank with its barrel against the edge has no room to fire.
    s.shellFlying = boxInField(s.shellX, s.shellY, kShellWidth, kShellHeight);
    s.shots += s.shellFlying ? 1 : 0;
}

void DemoMatch::moveShell(Crew& s, std::vector<PositionReport>& reports) {
    if (!s.shellFlying)
        return;
    reports.push_back(report(s, GameObject::Shell));
    // The server counts every shell update whose corner lies inside the
    // opposing box, so a shell that has hit is not reported again.
    if (shellHitsTank(s.storedShell, opponent(s).storedTank)) {
        ++s.hits;
        s.shellFlying = false;
        return;
    }
    const simulation::Direction heading = directionOf(s.shellAngle);
    double nextX = s.shellX + kDemoShellSpeed * kTick * heading.sin;
    double nextY = s.shellY - kDemoShellSpeed * kTick * heading.cos;
    if (!boxInField(nextX, nextY, kShellWidth, kShellHeight)) {
        s.shellFlying = false;
        return;
    }
    s.shellX = nextX;
    s.shellY = nextY;
}

PositionReport DemoMatch::report(Crew& s, GameObject object) {
    bool shell = object == GameObject::Shell;
    PositionReport u{s.side, object, roundToLine(shell ? s.shellX : s.x), roundToLine(shell ? s.shellY : s.y),
                     roundToLine(shell ? s.shellAngle : s.angle)};
    ElementState& stored = shell ? s.storedShell : s.storedTank;
    stored.x = float(u.x);
    stored.y = float(u.y);
    stored.angle = float(u.angle);
    stored.visible = true;
    return u;
}

void DemoMatch::step(std::vector<PositionReport>& reports) {
    moveTank(red_);
    moveTank(blue_);
    reports.push_back(report(red_, GameObject::Tank));
    reports.push_back(report(blue_, GameObject::Tank));
    moveShell(red_, reports);
    moveShell(blue_, reports);
}

} // namespace tankduel
