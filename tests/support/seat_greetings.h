#pragma once
// What a connection starts with for each seat: the tanks it drives, where
// they stand at the start. One table for the rules' greeting and for what the
// play window sends.

#include "src/client/sim/duel_game.h"
#include "src/feed/position_report.h"

#include <vector>

namespace tankduel::testing {

struct SeatGreeting {
    Seat seat;
    std::vector<PositionReport> atStart;
};

inline const std::vector<SeatGreeting>& seatGreetings() {
    static const PositionReport red{Side::Red, GameObject::Tank, 8, 128, 0};
    static const PositionReport blue{Side::Blue, GameObject::Tank, 280, 128, 0};
    static const std::vector<SeatGreeting> table = {
        {Seat::HotSeat, {red, blue}},
        {Seat::RedOnly, {red}},
        {Seat::BlueOnly, {blue}},
    };
    return table;
}

} // namespace tankduel::testing
