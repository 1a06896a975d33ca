#include "src/client/sim/marker_contact.h"

#include "src/client/sim/simulation.h"
#include "src/window/scene/design_geometry.h"

#include <algorithm>
#include <cmath>

namespace tankduel::contact {

namespace {

// The drawn ellipse's half axes: across and down at angle 0.
constexpr double kRadiusX = design::kShellWidth / 2;
constexpr double kRadiusY = design::kShellHeight / 2;
// Contact that only rounding makes is none: a marker whose edge lies on the
// box's edge shares no area with it.
constexpr double kTouch = 1e-9;

struct Vec {
    double u, v;
};

// Distance squared from the origin to the segment a-b.
double distanceSquared(Vec a, Vec b) {
    const Vec d{b.u - a.u, b.v - a.v};
    const double length = d.u * d.u + d.v * d.v;
    double t = length > 0 ? -(a.u * d.u + a.v * d.v) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const Vec p{a.u + t * d.u, a.v + t * d.v};
    return p.u * p.u + p.v * p.v;
}

} // namespace

bool markerOverlaps(double x, double y, double degrees, const ElementState& tank, double margin) {
    const double cx = x + kRadiusX, cy = y + kRadiusY;
    const double left = double(tank.x) - margin, top = double(tank.y) - margin;
    const double right = double(tank.x) + double(tank.width) + margin;
    const double bottom = double(tank.y) + double(tank.height) + margin;
    if (!std::isfinite(cx + cy + left + top + right + bottom))
        return false;
    // The box's corners in the marker's own frame, unturned and scaled so
    // that the ellipse is the unit circle: the turn is undone about the
    // centre (exact at quarter turns, as the painter's).
    const simulation::Direction turn = simulation::directionOf(std::fmod(std::fmod(degrees, 360) + 360, 360));
    auto toFrame = [&](double px, double py) {
        const double dx = px - cx, dy = py - cy;
        return Vec{(dx * turn.cos + dy * turn.sin) / kRadiusX, (-dx * turn.sin + dy * turn.cos) / kRadiusY};
    };
    const Vec corners[4] = {toFrame(left, top), toFrame(right, top), toFrame(right, bottom), toFrame(left, bottom)};
    // The circle's centre inside the box: the box is convex, its corners in
    // order, so the centre lies on the same side of every edge.
    bool inside = true;
    double nearest = HUGE_VAL;
    for (int i = 0; i < 4; ++i) {
        const Vec a = corners[i], b = corners[(i + 1) % 4];
        inside = inside && a.u * b.v - a.v * b.u > 0;
        nearest = std::min(nearest, distanceSquared(a, b));
    }
    return inside || nearest < 1 - kTouch;
}

bool cornerInside(double x, double y, const ElementState& tank, double margin) {
    const double tx = double(tank.x), ty = double(tank.y);
    return tx - margin < x && x < tx + double(tank.width) + margin && ty - margin < y &&
           y < ty + double(tank.height) + margin;
}

Point scoringCorner(int x, int y, const ElementState& tank, int margin) {
    // Whole numbers strictly between the shrunk box's edges.
    auto into = [margin](int v, float edge, float size) {
        const int least = int(std::floor(double(edge) + margin)) + 1;
        const int most = int(std::ceil(double(edge) + double(size) - margin)) - 1;
        return std::clamp(v, least, std::max(least, most));
    };
    return {into(x, tank.x, tank.width), into(y, tank.y, tank.height)};
}

} // namespace tankduel::contact
