#include "src/client/sim/computer_level.h"

namespace tankduel {

namespace {

// A shell crosses the field's width in under a second (7 px a tick): a long
// delay leaves no time to step aside, and at the width's distance 3 degrees
// off is about the half of a tank's box.
constexpr LevelRules kLevels[] = {
    {.name = "easy", .delayTicks = 30, .aimErrorDegrees = 15},
    {.name = "normal", .delayTicks = 15, .aimErrorDegrees = 5, .leads = true, .dodges = true},
    {.name = "hard",
     .delayTicks = 8,
     .aimErrorDegrees = 3,
     .leads = true,
     .dodges = true,
     .nearest = 140,
     .farthest = 240},
};

} // namespace

std::span<const LevelRules> levels() {
    return kLevels;
}

const LevelRules& rulesOf(Level level) {
    return kLevels[int(level)];
}

std::optional<Level> levelNamed(std::string_view name) {
    for (int i = 0; i < int(std::size(kLevels)); ++i)
        if (kLevels[i].name == name)
            return Level(i);
    return std::nullopt;
}

} // namespace tankduel
