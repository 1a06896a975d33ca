#pragma once
// Plays a DuelGame as a player would, through its keys and ticks only, and
// keeps every line it sent in order, the greeting first.

#include "src/client/sim/duel_game.h"
#include "src/client/sim/simulation.h"
#include "tests/support/position_reports.h"

#include <gtest/gtest.h>

#include <vector>

namespace tankduel::testing {

class DuelDriver {
public:
    explicit DuelDriver(Seat seat) : game(seat) { game.greeting(sent); }

    // One tick; its lines (also kept in sent).
    std::vector<PositionReport> tick() {
        std::vector<PositionReport> lines;
        game.tick(lines);
        sent.insert(sent.end(), lines.begin(), lines.end());
        return lines;
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            tick();
    }

    // Holds the key for n ticks, then lets it go.
    void hold(Side side, Control control, int n) {
        game.press(side, control);
        ticks(n);
        game.release(side, control);
    }

    // Turns the shorter way until the tank stands at the angle (a multiple of
    // the turn step), a tap at a time: each turns one step, pause or none.
    void turnTo(Side side, int angle) {
        const int right = (angle - game.side(side).angle + 360) % 360;
        const bool clockwise = right <= 180;
        for (int i = 0; i < (clockwise ? right : 360 - right) / kTurnStep; ++i)
            hold(side, clockwise ? Control::TurnRight : Control::TurnLeft, 1);
        EXPECT_EQ(game.side(side).angle, angle);
    }

    // Drives along the axes to the place, across first or down first (the
    // distances even), and ends facing `angle`.
    void driveTo(Side side, int x, int y, bool acrossFirst, int angle) {
        for (int leg = 0; leg < 2; ++leg) {
            const SideState s = game.side(side);
            if ((leg == 0) == acrossFirst) {
                if (x != s.x) {
                    turnTo(side, x > s.x ? 90 : 270);
                    hold(side, Control::Forward, std::abs(x - s.x) / kTankStep);
                }
            } else if (y != s.y) {
                turnTo(side, y > s.y ? 180 : 0);
                hold(side, Control::Forward, std::abs(y - s.y) / kTankStep);
            }
        }
        turnTo(side, angle);
        EXPECT_EQ(game.side(side).x, x);
        EXPECT_EQ(game.side(side).y, y);
    }

    // Fires and ticks until the shell is parked; the lines of those ticks.
    std::vector<PositionReport> fire(Side side) {
        const std::size_t from = sent.size();
        game.press(side, Control::Fire);
        game.release(side, Control::Fire);
        for (int i = 0; i < kMaxFlightTicks && game.side(side).shellFlying; ++i)
            tick();
        EXPECT_FALSE(game.side(side).shellFlying);
        return {sent.begin() + from, sent.end()};
    }

    static constexpr int kTankStep = DuelGame::kTankSpeed / simulation::kTicksPerSecond;
    static constexpr int kTurnStep = DuelGame::kTurnRate / simulation::kTicksPerSecond;
    static constexpr int kMaxFlightTicks = 300; // the longest flight takes about 100

    DuelGame game;
    std::vector<PositionReport> sent;
};

} // namespace tankduel::testing
