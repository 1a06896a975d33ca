/*
 * Runs a deterministic two-tank demo on one shared random generator. Each tick moves a crew's tank
 * toward a random waypoint in its own half (Drive), or turns it toward the opponent plus a random
 * aim error and fires (Aim), then moves any shell in flight. Because the draws come from one
 * generator, the call order in the constructor and in step fixes the whole match for a seed.
 * report rounds every value to line precision and copies it into storedTank or storedShell, and
 * shell hits are tested only against those stored copies.
 */
#include "src/client/demo_match.h"

#include "src/window/scene/position_update.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tankduel {

namespace {

// One tick in seconds, which turns every per-second rate below into a per-tick step: at 60 ticks a
// second, 90 px/s is 1.5 px, 180 degrees/s is 3 degrees and 300 px/s is 5 px.
constexpr double kTick = 1.0 / DemoMatch::kTicksPerSecond;
constexpr double kTankSpeed = 90;   // px/s
constexpr double kTurnRate = 180;   // degrees/s
constexpr double kShellSpeed = 300; // px/s
constexpr double kBarrelReach = 20; // from the tank's centre to the muzzle
constexpr double kMaxAimError = 10; // degrees either way
constexpr double kDriveSeconds = 2; // at most, then aim
constexpr double kAimSeconds = 2;   // at most, then drive on
constexpr double kHalf = kFieldWidth / 2;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Clockwise from straight up, as the scene turns its elements.
double bearing(double dx, double dy) {
    // Screen y grows downward, hence -dy: a target straight above (dx 0, dy -10) gives atan2(0,
    // 10) = 0, and one to the right (dx 10, dy 0) gives 90.
    double degrees = std::atan2(dx, -dy) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

// The signed turn, in (-180, 180], that takes from to to.
double turnBetween(double from, double to) {
    // fmod keeps the sign of to - from, so d starts in (-360, 360) and is then folded once: from
    // 350 to 10 gives fmod(-340, 360) = -340, plus 360 = 20.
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

// True only when the whole box lies inside the field: left edge at or after 0, top at or below
// kFieldTop, right and bottom edges not past the field.
bool boxInField(double x, double y, double width, double height) {
    return x >= 0 && y >= kFieldTop && x + width <= kFieldWidth && y + height <= kFieldHeight;
}

} // namespace

// Red's waypoint is drawn before blue's, which is part of what fixes the sequence of random draws
// for a seed.
DemoMatch::DemoMatch(std::uint32_t seed) : random_(seed) {
    // The design places the tanks start from.
    red_.side = Side::Red;
    red_.x = design::kImage1.x;
    red_.y = design::kImage1.y;
    blue_.side = Side::Blue;
    blue_.x = design::kImage2.x;
    blue_.y = design::kImage2.y;
    for (Crew* s : {&red_, &blue_}) {
        // The stored copies start as the server would hold them before any line: the tank visible
        // at its start place with angle 0, and the shell hidden.
        s->storedTank = {float(s->x), float(s->y), float(kTankSize), float(kTankSize), 0, true};
        s->storedShell = {0, 0, float(kShellWidth), float(kShellHeight), 0, false};
        pickWaypoint(*s);
    }
}

void DemoMatch::pickWaypoint(Crew& s) {
    // Each side keeps to its own half, so the tanks face each other across it.
    const double r = kTankSize / 2;
    // Waypoints are tank centres. Red's x lies in [r, kHalf - r] and blue's in [kHalf + r,
    // kFieldWidth - r], so the tank's box never crosses the middle line.
    double left = s.side == Side::Red ? r : kHalf + r;
    double right = s.side == Side::Red ? kHalf - r : kFieldWidth - r;
    s.waypointX = std::uniform_real_distribution<double>(left, right)(random_);
    s.waypointY = std::uniform_real_distribution<double>(kFieldTop + r, kFieldHeight - r)(random_);
    s.phase = Phase::Drive;
    s.phaseSeconds = 0;
}

void DemoMatch::moveTank(Crew& s) {
    const double r = kTankSize / 2;
    double cx = s.x + r, cy = s.y + r;
    // Seconds spent in the current phase, compared with kDriveSeconds or kAimSeconds to end the
    // phase even without arriving or firing.
    s.phaseSeconds += kTick;

    double target;
    if (s.phase == Phase::Drive) {
        target = bearing(s.waypointX - cx, s.waypointY - cy);
    } else {
        const Crew& other = opponent(s);
        // Aims at the opponent's centre, offset by the error drawn when aiming began. The sum may
        // leave [0, 360), but turnBetween folds the difference.
        target = bearing(other.x + r - cx, other.y + r - cy) + s.aimError;
    }
    double turn = turnBetween(s.angle, target);
    // The turn for one tick is limited to plus or minus 3 degrees, so a large turn takes several
    // ticks.
    double step = std::clamp(turn, -kTurnRate * kTick, kTurnRate * kTick);
    // Adding 360 before fmod keeps the angle non-negative, because the step is never below -3.
    s.angle = std::fmod(s.angle + step + 360, 360.0);

    if (s.phase == Phase::Drive) {
        // Drives only while the target is within 45 degrees. The distance is scaled by cos(turn),
        // so a tank facing the waypoint covers 1.5 px and one 40 degrees off covers about 1.15 px.
        // The clamps keep the whole box on the field.
        if (std::abs(turn) < 45) {
            double distance = kTankSpeed * kTick * std::cos(radians(turn));
            s.x = std::clamp(s.x + distance * std::sin(radians(s.angle)), 0.0, kFieldWidth - kTankSize);
            s.y = std::clamp(s.y - distance * std::cos(radians(s.angle)), kFieldTop, kFieldHeight - kTankSize);
        }
        // Arrives within 6 px of the waypoint; after more than 2 s it stops driving anyway and
        // starts aiming with a fresh error.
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
    // The muzzle is 20 px from the centre along the barrel, and the shell's box is centred on it.
    double muzzleX = s.x + r + kBarrelReach * std::sin(radians(s.angle));
    double muzzleY = s.y + r - kBarrelReach * std::cos(radians(s.angle));
    s.shellX = muzzleX - kShellWidth / 2;
    s.shellY = muzzleY - kShellHeight / 2;
    s.shellAngle = s.angle;
    // A tank with its barrel against the edge has no room to fire.
    s.shellFlying = boxInField(s.shellX, s.shellY, kShellWidth, kShellHeight);
    // A shot counts only when its shell actually flies.
    s.shots += s.shellFlying ? 1 : 0;
}

void DemoMatch::moveShell(Crew& s, std::vector<PositionReport>& reports) {
    if (!s.shellFlying)
        return;
    // report refreshes storedShell with the rounded numbers just sent, so the hit test below sees
    // the same values the server does.
    reports.push_back(report(s, GameObject::Shell));
    // The server counts every shell update whose corner lies inside the
    // opposing box, so a shell that has hit is not reported again.
    if (shellHitsTank(s.storedShell, opponent(s).storedTank)) {
        ++s.hits;
        s.shellFlying = false;
        return;
    }
    // The next position is computed from unrounded values. A shell whose next box would leave the
    // field stops without another report.
    double nextX = s.shellX + kShellSpeed * kTick * std::sin(radians(s.shellAngle));
    double nextY = s.shellY - kShellSpeed * kTick * std::cos(radians(s.shellAngle));
    if (!boxInField(nextX, nextY, kShellWidth, kShellHeight)) {
        s.shellFlying = false;
        return;
    }
    s.shellX = nextX;
    s.shellY = nextY;
}

PositionReport DemoMatch::report(Crew& s, GameObject object) {
    bool shell = object == GameObject::Shell;
    // The report carries rounded values, and the stored element keeps the same values as float,
    // marked visible.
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
    // Both tanks move before either is reported, and tanks are reported before shells. A shell's
    // hit test therefore uses the opponent's tank as reported this tick.
    moveTank(red_);
    moveTank(blue_);
    reports.push_back(report(red_, GameObject::Tank));
    reports.push_back(report(blue_, GameObject::Tank));
    moveShell(red_, reports);
    moveShell(blue_, reports);
}

} // namespace tankduel
