#pragma once
// Which side each pad drives. In hot seat the first pad plugged in drives
// red and the second blue; a pad plugged in while both are taken waits as a
// spare, and takes the side of the first pad pulled out. In a one-side seat
// every pad drives that side.

#include "src/client/sim/duel_game.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tankduel {

struct SeatedPad {
    std::int32_t id; // SDL's instance id: unique while the process runs
    std::string name;
    std::optional<Side> side; // none: a spare
};

class PadSeats {
public:
    explicit PadSeats(Seat seat) : seat_(seat) {}

    // A pad plugged in (a second add of the same id changes nothing).
    void add(std::int32_t id, std::string name);
    // A pad pulled out. The spare that takes its side, if one does.
    std::optional<std::int32_t> remove(std::int32_t id);

    std::optional<Side> sideOf(std::int32_t id) const;
    // In the order they were plugged in.
    const std::vector<SeatedPad>& pads() const { return pads_; }

private:
    std::optional<Side> freeSide() const;

    Seat seat_;
    std::vector<SeatedPad> pads_;
};

} // namespace tankduel
