#include "src/client/sim/shell_flight.h"

#include "src/client/sim/duel_game.h"
#include "src/client/sim/marker_contact.h"
#include "src/client/sim/simulation.h"
#include "src/window/scene/design_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tankduel {

namespace {

using simulation::roundHalfUp;

constexpr int kShellStep = DuelGame::kShellSpeed / simulation::kTicksPerSecond; // px a tick
static_assert(kShellStep * simulation::kTicksPerSecond == DuelGame::kShellSpeed);

// The tip of the gun relative to the tank box's centre at angle 0. The
// 90 by 89 bitmap is fitted into the box at a third of its size, 1/6 px
// down; the barrel covers columns 45 to 47 from row 2.
constexpr double kBitmapScale = 1.0 / 3;
constexpr double kBitmapTop = (design::kTankSize - 89 * kBitmapScale) / 2;
constexpr double kTipX = (45 + 48) / 2.0 * kBitmapScale - design::kTankSize / 2;
constexpr double kTipY = 2 * kBitmapScale + kBitmapTop - design::kTankSize / 2;

// Any part of a shell's box still over the playing field.
bool overField(int x, int y) {
    return x + design::kShellWidth > simulation::kFieldLeft && x < simulation::kFieldRight &&
           y + design::kShellHeight > simulation::kFieldTop && y < simulation::kFieldBottom;
}

} // namespace

void ShellFlight::fire() {
    if (state_ == State::None)
        state_ = State::Launch;
}

void ShellFlight::launch(const Gun& gun, bool exact) {
    const simulation::Direction heading = simulation::directionOf(gun.angle);
    const double tipX = gun.x + design::kTankSize / 2 + kTipX * heading.cos - kTipY * heading.sin;
    const double tipY = gun.y + design::kTankSize / 2 + kTipX * heading.sin + kTipY * heading.cos;
    ++launches_;
    angle_ = gun.angle;
    originX_ = tipX - design::kShellWidth / 2;
    originY_ = tipY - design::kShellHeight / 2;
    index_ = 0;
    shown_ = false;
    exact_ = exact;
    if (exact) {
        strideOnX_ = strideOnY_ = false;
        stepX_ = kShellStep * heading.sin;
        stepY_ = -kShellStep * heading.cos;
        ticksPerPoint_ = 1;
    } else {
        aimInStrides();
    }
    state_ = State::Flying;
}

void ShellFlight::aimInStrides() {
    // The axis the shell mostly moves on takes exactly the stride, the other
    // its share of it.
    const simulation::Direction heading = simulation::directionOf(angle_);
    const double across = std::abs(heading.sin), down = std::abs(heading.cos);
    const double stride = DuelGame::kSeatShellStride;
    strideOnX_ = across >= down;
    strideOnY_ = !strideOnX_;
    if (strideOnX_) {
        stepX_ = heading.sin > 0 ? stride : -stride;
        stepY_ = -stride * heading.cos / across;
    } else {
        stepY_ = heading.cos > 0 ? -stride : stride;
        stepX_ = stride * heading.sin / down;
    }
    ticksPerPoint_ = std::max(1, roundHalfUp(std::hypot(stepX_, stepY_) / kShellStep));
}

void ShellFlight::toStrides() {
    // From the last line, so that it and the next are a whole stride apart;
    // a flight with no line yet starts again from its first point.
    exact_ = false;
    aimInStrides();
    if (shown_) {
        originX_ = shownX_;
        originY_ = shownY_;
        index_ = 0;
        ticksToPoint_ = ticksPerPoint_;
    } else {
        index_ = -1;
        ticksToPoint_ = 1;
    }
}

void ShellFlight::point(int index, int& x, int& y) const {
    // Whole strides are added after rounding, so consecutive lines differ by
    // exactly the stride on that axis.
    x = strideOnX_ ? roundHalfUp(originX_) + index * int(stepX_) : roundHalfUp(originX_ + index * stepX_);
    y = strideOnY_ ? roundHalfUp(originY_) + index * int(stepY_) : roundHalfUp(originY_ + index * stepY_);
}

bool ShellFlight::firstHit(const ElementState& tank, int& hitX, int& hitY) const {
    const int first = shown_ ? shownIndex_ : 0;
    for (int k = first; k <= index_; ++k) {
        int fromX, fromY;
        point(k == first ? k : k - 1, fromX, fromY);
        int toX, toY;
        point(k, toX, toY);
        const int dx = toX - fromX, dy = toY - fromY;
        const int n = std::max(std::abs(dx), std::abs(dy));
        for (int i = k == first ? 0 : 1; i <= n; ++i) {
            hitX = n == 0 ? fromX : fromX + roundHalfUp(double(dx) * i / n);
            hitY = n == 0 ? fromY : fromY + roundHalfUp(double(dy) * i / n);
            if (contact::markerOverlaps(hitX, hitY, angle_, tank))
                return true;
        }
    }
    return false;
}

void ShellFlight::tick(const Gun& gun, const Target* target, std::vector<PositionReport>& reports) {
    switch (state_) {
    case State::None:
        return;
    case State::Park:
        park(reports);
        return;
    case State::Launch:
        launch(gun, target != nullptr);
        break;
    case State::Flying:
        if (exact_ && !target)
            toStrides();
        if (--ticksToPoint_ > 0)
            return;
        ++index_;
        break;
    }
    ticksToPoint_ = ticksPerPoint_;

    int x, y;
    point(index_, x, y);
    if (exact_) {
        // The first place where the drawn marker touches the tank is reported,
        // once, at a corner inside the tank, and ends the flight.
        int hitX, hitY;
        if (firstHit(target->tank, hitX, hitY)) {
            const contact::Point corner = contact::scoringCorner(hitX, hitY, target->tank, target->margin);
            report(corner.x, corner.y, reports);
            state_ = State::Park;
            return;
        }
        // Near the tank but not touching it: no line, so that only the hit's
        // own can score, also on a tank that stands a little off its known
        // place, and no marker is drawn over it unscored. The next walk
        // starts from the last line again.
        if (overField(x, y) && (contact::markerOverlaps(x, y, angle_, target->tank, target->margin) ||
                                contact::cornerInside(x, y, target->tank, target->margin)))
            return;
    }
    if (!overField(x, y)) {
        park(reports);
        return;
    }
    report(x, y, reports);
}

void ShellFlight::report(int x, int y, std::vector<PositionReport>& reports) {
    shown_ = true;
    shownIndex_ = index_;
    shownX_ = x;
    shownY_ = y;
    reports.push_back({side_, GameObject::Shell, double(x), double(y), double(angle_)});
}

void ShellFlight::park(std::vector<PositionReport>& reports) {
    state_ = State::None;
    reports.push_back(
        {side_, GameObject::Shell, double(DuelGame::kParkedX), double(DuelGame::kParkedY), double(angle_)});
}

void ShellFlight::parkIfOut(std::vector<PositionReport>& reports) {
    // A shell fired since the last tick has not left yet: it leaves from
    // wherever the tank then stands.
    if (state_ == State::Flying || state_ == State::Park)
        park(reports);
}

} // namespace tankduel
