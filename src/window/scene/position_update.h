#pragma once
// Gives read lines their meaning: the last is shown in the message field, each
// moves and turns the element it names, and a shell is tested for a hit
// on the opposing tank, which raises that side's score.
//
// Called by connection workers, each with the lines of its own batch. The
// lines are applied in order in one change of the scene, so a hit test and
// its score update can never be split by another worker. Only finished lines
// come in: the scene reads nothing and waits for nothing.

#include "src/feed/position_line.h"
#include "src/window/scene/scene_model.h"

#include <cstdint>
#include <span>

namespace tankduel {

// What one line did, read from the scene right after it in the same hold of
// the lock, so another connection's lines cannot come between: whether its
// shell hit, the element's x, y and angle as the scene holds them (a kept
// angle is the held one, not the one read), and both counters.
struct LineOutcome {
    bool hit = false;
    float held[3] = {}; // lines of an element only
    std::int32_t red = 0, blue = 0;

    std::int32_t counter(Side side) const { return side == Side::Red ? red : blue; }
};

// Applies the lines in order under one hold of the scene lock and gives the
// hits they scored. Only the last may be incomplete: the numbers it read
// before its failing text are stored, as storing each right after reading it
// would have left them.
int applyPositionLines(SceneModel& scene, std::span<const PositionLine> lines);
// The same, also giving each line's outcome in `outcomes`, in order, as far
// as it has room.
int applyPositionLines(SceneModel& scene, std::span<const PositionLine> lines, std::span<LineOutcome> outcomes);

// The open box test: the marker's top-left corner strictly inside the tank's
// unturned box, the sums in double precision.
bool shellHitsTank(const ElementState& shell, const ElementState& tank);

} // namespace tankduel
