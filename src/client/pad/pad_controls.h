#pragma once
// What a game controller's inputs ask of a tank, as the keys would: the left
// stick or the d-pad drives along the gun and turns, the south face button
// (A, cross) or the right trigger fires, Start asks for a new round.
//
// The stick rests in a dead zone that holds nothing. Out of it, its
// direction falls in one of eight sectors: straight ones drive or turn, the
// diagonal ones drive and turn at once, as two keys held together do.

#include "src/client/sim/duel_game.h"

#include <cstdint>

namespace tankduel {

// One pad's inputs as SDL reads them: axes in [-32768, 32767], the stick's y
// growing downwards; the trigger in [0, 32767].
struct PadState {
    int leftX = 0, leftY = 0;
    int rightTrigger = 0;
    bool up = false, down = false, left = false, right = false; // the d-pad
    bool south = false;
    bool start = false;
    bool fireByTrigger = false; // the trigger's last verdict (it has two thresholds)

    bool operator==(const PadState&) const = default;
};

// The stick's dead zone, as a distance from its centre in axis units: about a
// quarter of its throw, the usual for a worn stick resting off centre.
inline constexpr int kStickDeadZone = 8000;
// The trigger fires once pulled past half way and lets go under a quarter, so
// a finger resting at the threshold never fires twice.
inline constexpr int kTriggerFires = 16384;
inline constexpr int kTriggerLetsGo = 8192;

// A set of Controls: bit (1 << int(control)).
using ControlSet = std::uint8_t;

inline constexpr ControlSet bit(Control control) {
    return ControlSet(1u << int(control));
}

// Sets fireByTrigger from the trigger and the verdict before.
void judgeTrigger(PadState& state);
// The controls the stick holds, and those of the d-pad, the south button and
// the trigger. SDL tells a stick's two axes as two events: the stick's
// controls are to be read once both are in, not between them.
ControlSet stickControls(const PadState& state);
ControlSet buttonControls(const PadState& state);
// Both.
ControlSet heldControls(const PadState& state);

} // namespace tankduel
