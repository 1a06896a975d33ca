/*
 * Turns one pad's state into the same Control bits the keys hold: the stick gives some, the
 * buttons and trigger give others, and heldControls ORs the two.
 */
#include "src/client/pad/pad_controls.h"

#include <cmath>
#include <cstdlib>

namespace tankduel {

namespace {

// tan(22.5 degrees): the edge between a straight sector and a diagonal one.
constexpr double kSectorEdge = 0.41421356;

} // namespace

ControlSet stickControls(const PadState& state) {
    const int x = state.leftX, y = state.leftY;
    // The dead zone is round: it is measured on the stick's distance from centre, not on each
    // axis.
    if (std::hypot(double(x), double(y)) <= kStickDeadZone)
        return 0;
    const double ax = std::abs(x), ay = std::abs(y);
    ControlSet held = 0;
    // A direction within 22.5 degrees of an axis passes one test; between them both pass, so the
    // stick sets a drive and a turn. Example: x 20000, y -20000 gives Forward and TurnRight.
    if (ay > ax * kSectorEdge)
        held |= bit(y < 0 ? Control::Forward : Control::Back);
    if (ax > ay * kSectorEdge)
        held |= bit(x > 0 ? Control::TurnRight : Control::TurnLeft);
    return held;
}

void judgeTrigger(PadState& state) {
    // Between kTriggerLetsGo and kTriggerFires the verdict before stands: at 12000 a trigger that
    // was firing keeps firing, and one that was released stays off.
    if (state.rightTrigger >= kTriggerFires)
        state.fireByTrigger = true;
    else if (state.rightTrigger < kTriggerLetsGo)
        state.fireByTrigger = false;
}

ControlSet heldControls(const PadState& state) {
    return stickControls(state) | buttonControls(state);
}

ControlSet buttonControls(const PadState& state) {
    ControlSet held = 0;
    if (state.up)
        held |= bit(Control::Forward);
    if (state.down)
        held |= bit(Control::Back);
    if (state.left)
        held |= bit(Control::TurnLeft);
    if (state.right)
        held |= bit(Control::TurnRight);
    if (state.south || state.fireByTrigger)
        held |= bit(Control::Fire);
    return held;
}

} // namespace tankduel
