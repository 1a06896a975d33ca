#pragma once
// A hot-seat duel whose sides are played by computer players, by a script
// or by nobody (a standing tank), one tick at a time as the play window
// ticks it: each player presses its keys, the game ticks, each player sees
// the tick. Every line goes through the server's own scene, as the window's
// connection would send it, and the score is the scene's.

#include "src/client/sim/computer_player.h"
#include "src/window/scene/scene_model.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tankduel::testing {

class ComputerMatch {
public:
    // A script: before each tick, the keys of its side, given the game.
    using Script = std::function<void(DuelGame& game)>;

    ComputerMatch();

    // The side is played by the computer at this level.
    void computer(Side side, const LevelRules& rules, std::uint32_t seed);
    void script(Side side, Script script);

    // One tick; its lines (also in `lines`); the hits the scene scored.
    int tick();
    // Ticks until a side has `first` hits or `most` ticks have gone; the
    // winner, or none.
    std::optional<Side> playTo(int first, int most);

    int score(Side side) const;

    DuelGame game{Seat::HotSeat};
    std::vector<PositionReport> lines; // the last tick's
    long ticks = 0;
    // A turn key of the side was held in the last tick.
    bool turnHeld[2] = {};

private:
    SceneModel scene_;
    std::unique_ptr<ComputerPlayer> players_[2];
    Script scripts_[2];
};

} // namespace tankduel::testing
