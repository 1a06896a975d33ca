#pragma once
// Two simulated players for the demo: each tank drives about its own half
// of the field, turns to face the other tank now and then and fires a shell
// from its barrel in the barrel's direction; some shells hit.
//
// Deterministic for a given seed. Every position it reports keeps the
// element's whole box inside the playing field (below the message field and
// score bar), and is already rounded to what a line carries, so the hits it
// counts are the ones the server counts when it applies the updates in the
// order given.

#include "src/client/line_format.h"
#include "src/window/scene/design_geometry.h"
#include "src/window/scene/scene_model.h"

#include <cstdint>
#include <random>
#include <vector>

namespace tankduel {

// The playing field (the window's client area at its design size, below the
// message field and score bar) and the elements' sizes, in scene pixels.
inline constexpr double kFieldWidth = design::kClientWidth;
inline constexpr double kFieldHeight = design::kClientHeight;
inline constexpr double kFieldTop = design::kFieldTop;
inline constexpr double kTankSize = design::kTankSize;
inline constexpr double kShellWidth = design::kShellWidth;
inline constexpr double kShellHeight = design::kShellHeight;

struct PositionUpdate {
    Player player;
    GameObject object;
    double x, y, angle; // top-left corner of the unturned box; degrees clockwise, 0 up
};

class DemoMatch {
public:
    static constexpr int kTicksPerSecond = 60;
    // Fraction digits of every reported number.
    static constexpr int kFractionDigits = 2;

    explicit DemoMatch(std::uint32_t seed);

    // Advances one tick and appends its updates: the red tank, the blue tank,
    // then each shell that is in flight, red first.
    void step(std::vector<PositionUpdate>& updates);

    int hits(Player player) const { return side(player).hits; }
    int shots(Player player) const { return side(player).shots; }

private:
    enum class Phase { Drive, Aim };
    struct Side {
        Player player;
        double x, y, angle = 0; // tank
        Phase phase = Phase::Drive;
        double phaseSeconds = 0;
        double waypointX = 0, waypointY = 0, aimError = 0;
        bool shellFlying = false;
        double shellX = 0, shellY = 0, shellAngle = 0;
        ElementState storedTank, storedShell; // as the server holds them
        int shots = 0, hits = 0;
    };

    Side& side(Player player) { return player == Player::Red ? red_ : blue_; }
    const Side& side(Player player) const { return player == Player::Red ? red_ : blue_; }
    Side& opponent(const Side& s) { return s.player == Player::Red ? blue_ : red_; }

    void pickWaypoint(Side& s);
    void moveTank(Side& s);
    void fire(Side& s);
    void moveShell(Side& s, std::vector<PositionUpdate>& updates);
    PositionUpdate report(Side& s, GameObject object);

    std::mt19937 random_;
    Side red_, blue_;
};

} // namespace tankduel
