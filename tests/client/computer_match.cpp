/*
 * Drives a hot-seat duel one tick at a time: each side's computer player or script presses keys,
 * the game ticks, and the players see that tick's lines. Those lines then go into the scene, which
 * keeps the score. The constructor passes the greeting through the scene first.
 */
#include "tests/client/computer_match.h"

#include "tests/support/server_lines.h"

namespace tankduel::testing {

namespace {

// Maps Red to slot 0 and any other side to 1; players_, scripts_ and turnHeld all use this index.
int index(Side side) {
    return side == Side::Red ? 0 : 1;
}

} // namespace

ComputerMatch::ComputerMatch() {
    game.greeting(lines);
    applyReports(scene_, lines);
}

void ComputerMatch::computer(Side side, const LevelRules& rules, std::uint32_t seed) {
    players_[index(side)] = std::make_unique<ComputerPlayer>(side, rules, seed, game);
}

void ComputerMatch::script(Side side, Script script) {
    scripts_[index(side)] = std::move(script);
}

int ComputerMatch::tick() {
    for (int i = 0; i < 2; ++i) {
        if (players_[i])
            players_[i]->act(game);
        if (scripts_[i])
            scripts_[i](game);
    }
    // Read after the keys are pressed but before the tick, so turnHeld shows the keys in force for
    // this tick.
    for (Side side : {Side::Red, Side::Blue})
        turnHeld[index(side)] = game.side(side).turning;
    // Cleared first, so lines holds only this tick's reports for the players and the scene.
    lines.clear();
    game.tick(lines);
    ++ticks;
    for (const auto& player : players_)
        if (player)
            player->saw(game, lines);
    return applyReports(scene_, lines);
}

std::optional<Side> ComputerMatch::playTo(int first, int most) {
    for (int i = 0; i < most; ++i) {
        tick();
        // Checked after every tick, Red first: if both sides reach `first` on the same tick, Red
        // is returned.
        for (Side side : {Side::Red, Side::Blue})
            if (score(side) >= first)
                return side;
    }
    return std::nullopt;
}

int ComputerMatch::score(Side side) const {
    const SceneSnapshot s = scene_.peek();
    return side == Side::Red ? s.red : s.blue;
}

} // namespace tankduel::testing
