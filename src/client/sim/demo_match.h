#pragma once
// Two simulated players for the demo: each tank drives about its own half
// of the field, turns to face the other tank now and then and fires a shell
// from its barrel in the barrel's direction; some shells hit.
//
// Deterministic for a given seed. Every position it reports keeps the
// element's whole box inside the playing field (below the message field and
// score bar), and is already rounded to what a line carries, so the hits it
// counts are the ones the server counts when it applies the reports in the
// order given. It ticks at simulation::kTicksPerSecond.

#include "src/feed/position_report.h"
#include "src/window/scene/scene_model.h"

#include <cstdint>
#include <random>
#include <vector>

namespace tankduel {

class DemoMatch {
public:
    // Fraction digits of every reported number.
    static constexpr int kFractionDigits = 2;

    explicit DemoMatch(std::uint32_t seed);

    // Advances one tick and appends its reports: the red tank, the blue tank,
    // then each shell that is in flight, red first.
    void step(std::vector<PositionReport>& reports);

    int hits(Side side) const { return crew(side).hits; }
    int shots(Side side) const { return crew(side).shots; }

private:
    enum class Phase { Drive, Aim };
    // A simulated player: its tank, its shell and its plan.
    struct Crew {
        Side side;
        double x, y, angle = 0; // tank
        Phase phase = Phase::Drive;
        double phaseSeconds = 0;
        double waypointX = 0, waypointY = 0, aimError = 0;
        bool shellFlying = false;
        double shellX = 0, shellY = 0, shellAngle = 0;
        ElementState storedTank, storedShell; // as the server holds them
        int shots = 0, hits = 0;
    };

    Crew& crew(Side side) { return side == Side::Red ? red_ : blue_; }
    const Crew& crew(Side side) const { return side == Side::Red ? red_ : blue_; }
    Crew& opponent(const Crew& s) { return s.side == Side::Red ? blue_ : red_; }

    void pickWaypoint(Crew& s);
    void moveTank(Crew& s);
    void fire(Crew& s);
    void moveShell(Crew& s, std::vector<PositionReport>& reports);
    PositionReport report(Crew& s, GameObject object);

    std::mt19937 random_;
    Crew red_, blue_;
};

} // namespace tankduel
