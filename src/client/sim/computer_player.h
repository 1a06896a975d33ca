#pragma once
// The computer opponent: it drives one side of a hot-seat DuelGame through
// the keys a person holds (press and release, between ticks), so the game's
// rules bind it as they bind a person: speeds, turn rate, one shell, the stop
// at every 45 degrees, contact as drawn.
//
// It sees the duel through pictures the game itself gives after each tick
// (both tanks, and both shells as their lines placed them) and decides from
// the one of its level's delay ago; its own tank it knows as its keys have
// left it, as a person knows where they steered. Nothing else goes in: no
// clock, no watch stream, no keys of the person. With its own generator,
// seeded by the caller, a match is a pure function of the person's keys per
// tick and the seed.

#include "src/client/sim/computer_level.h"
#include "src/client/sim/duel_game.h"

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace tankduel {

// The duel as it stood after one tick, by side (Red first).
struct DuelPicture {
    struct Tank {
        int x = 0, y = 0, angle = 0;
    };
    struct Shell {
        bool flying = false;
        int x = 0, y = 0, angle = 0;
    };
    Tank tanks[2];
    Shell shells[2];
};

class ComputerPlayer {
public:
    // Takes its first picture of the game as it stands.
    ComputerPlayer(Side side, const LevelRules& rules, std::uint32_t seed, const DuelGame& game);

    // Before each tick: presses and releases its side's keys for the tick.
    void act(DuelGame& game);
    // Instead of act() while a match is over: every key of its side up.
    void standStill(DuelGame& game);
    // After each tick, with the lines the tick gave: the picture it will see.
    void saw(const DuelGame& game, const std::vector<PositionReport>& lines);

    Side side() const { return side_; }
    const LevelRules& rules() const { return rules_; }

private:
    // The keys it wants held in the next tick.
    struct Keys {
        bool forward = false, back = false, left = false, right = false, fire = false;
    };
    struct Vec {
        double x = 0, y = 0;
    };

    const DuelPicture& seen() const;
    Vec seenVelocity() const;
    Keys decide(const SideState& me);
    bool dodge(const SideState& me, const DuelPicture& picture, Keys& keys) const;
    void aim(const SideState& me, const DuelPicture& picture, Keys& keys);
    Vec aimPoint(Vec gun, const DuelPicture& picture) const;
    void roam(const SideState& me, const DuelPicture& picture, Keys& keys);
    void strafe(const SideState& me, Vec them, Keys& keys);
    void pickWaypoint(Vec them);
    void apply(DuelGame& game, const Keys& keys);

    Side side_;
    LevelRules rules_;
    std::mt19937 random_;
    std::deque<DuelPicture> pictures_; // oldest first, the newest last
    bool aiming_ = false;              // its shell is home and this aim's error drawn
    int aimError_ = 0;
    Vec waypoint_;
    int waypointTicks_ = 0; // left before it picks another, or turns its strafe
    int strafeWay_ = 1;
    int roamTicks_ = 0; // left to move on after a shot
};

} // namespace tankduel
