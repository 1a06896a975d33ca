#pragma once
// Contact as the player sees it: the shell marker as the server draws it (the
// 10 by 15 ellipse whose outline's outer edge touches its box, at its
// reported corner, turned about the box's centre by the shell's angle)
// against a tank's unturned box, which is the box the server's hit test
// uses. The server scores only a reported corner strictly inside that box;
// the client picks such a corner for a marker that touches the box.
//
// No Qt: plain geometry in double precision.

#include "src/window/scene/scene_model.h"

namespace tankduel::contact {

// The marker with its corner at (x, y), turned by `degrees`, shares area with
// the open box `tank` grown by `margin` pixels on every side. A marker that
// only touches an edge shares none.
bool markerOverlaps(double x, double y, double degrees, const ElementState& tank, double margin = 0);

// The corner (x, y) strictly inside `tank` grown by `margin` on every side:
// the server's own test (shellHitsTank) when the margin is 0.
bool cornerInside(double x, double y, const ElementState& tank, double margin = 0);

struct Point {
    int x = 0, y = 0;
};

// The whole-pixel corner nearest to (x, y) that lies strictly inside `tank`
// shrunk by `margin`, so that the server scores it also on a tank up to
// `margin` pixels off `tank`. The shrunk box must hold a whole pixel: margin
// at most (size - 2) / 2.
Point scoringCorner(int x, int y, const ElementState& tank, int margin = 0);

} // namespace tankduel::contact
