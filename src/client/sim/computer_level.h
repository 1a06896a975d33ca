#pragma once
// How well the computer opponent plays: a level is a row of fixed figures,
// its reaction delay in ticks and its aim error in degrees, and which of the
// skills it uses. The error of each aim is drawn from the opponent's own
// generator within that bound; the delay is the same every tick.

#include <optional>
#include <span>
#include <string_view>

namespace tankduel {

enum class Level { Easy, Normal, Hard };

struct LevelRules {
    std::string_view name;
    // It sees the other tank and both shells as they stood this many ticks ago.
    int delayTicks = 0;
    // Each aim is off by a whole number of degrees drawn evenly from
    // -aimError to aimError.
    int aimErrorDegrees = 0;
    bool leads = false;  // aims where the other tank will be, not where it is seen
    bool dodges = false; // steps out of a shell's path when it sees one coming in time
    // Keeps the other tank between these distances (px, centre to centre);
    // 0: anywhere.
    int nearest = 0, farthest = 0;
};

// easy, normal, hard, in that order.
std::span<const LevelRules> levels();
const LevelRules& rulesOf(Level level);
std::optional<Level> levelNamed(std::string_view name);

} // namespace tankduel
