#pragma once
// What the demo's simulated players and the keyboard duel share: the tick,
// the playing field and directions from degrees.

#include "src/window/scene/design_geometry.h"

#include <cmath>
#include <numbers>

namespace tankduel::simulation {

// Both advance one fixed tick at a time, this many a second.
inline constexpr int kTicksPerSecond = 60;

// The playing field in scene pixels: the window's client area at its design
// size, below the message field and the score bar. An element is on it while
// its whole box is.
inline constexpr int kFieldLeft = 0;
inline constexpr int kFieldTop = design::kFieldTop;
inline constexpr int kFieldRight = design::kClientWidth;
inline constexpr int kFieldBottom = design::kClientHeight;

// A direction on screen, clockwise from straight up as the scene turns its
// elements: a step of length d along it moves by (d * sin, -d * cos).
struct Direction {
    double sin, cos;
};

// Exact at the quarter turns, so whatever moves along an axis never drifts
// off it.
inline Direction directionOf(double degrees) {
    if (degrees == 0)
        return {0, 1};
    if (degrees == 90)
        return {1, 0};
    if (degrees == 180)
        return {0, -1};
    if (degrees == 270)
        return {-1, 0};
    const double radians = degrees * std::numbers::pi / 180;
    return {std::sin(radians), std::cos(radians)};
}

// Half up rather than away from zero: adding a whole number before or after
// rounding then gives the same, also for places left of x 0.
inline int roundHalfUp(double v) {
    return int(std::floor(v + 0.5));
}

} // namespace tankduel::simulation
