/*
 * Keeps the pads in plug-in order with the side each drives, or none for a spare. freeSide() picks
 * the side for a newcomer, and remove() hands a freed side to the earliest spare.
 */
#include "src/client/pad/pad_seats.h"

#include <algorithm>

namespace tankduel {

std::optional<Side> PadSeats::freeSide() const {
    if (seat_ == Seat::RedOnly)
        return Side::Red;
    if (seat_ == Seat::BlueOnly)
        return Side::Blue;
    // In hot seat, red is tried before blue; with both held, the result is none, making the
    // newcomer a spare.
    for (Side side : {Side::Red, Side::Blue})
        if (std::none_of(pads_.begin(), pads_.end(), [side](const SeatedPad& pad) { return pad.side == side; }))
            return side;
    return std::nullopt;
}

void PadSeats::add(std::int32_t id, std::string name) {
    if (std::any_of(pads_.begin(), pads_.end(), [id](const SeatedPad& pad) { return pad.id == id; }))
        return;
    pads_.push_back({id, std::move(name), freeSide()});
}

std::optional<std::int32_t> PadSeats::remove(std::int32_t id) {
    const auto at = std::find_if(pads_.begin(), pads_.end(), [id](const SeatedPad& pad) { return pad.id == id; });
    if (at == pads_.end())
        return std::nullopt;
    pads_.erase(at);
    // The earliest spare in plug-in order takes the side just freed.
    const auto spare = std::find_if(pads_.begin(), pads_.end(), [](const SeatedPad& pad) { return !pad.side; });
    if (spare == pads_.end())
        return std::nullopt;
    spare->side = freeSide();
    return spare->id;
}

std::optional<Side> PadSeats::sideOf(std::int32_t id) const {
    for (const SeatedPad& pad : pads_)
        if (pad.id == id)
            return pad.side;
    return std::nullopt;
}

} // namespace tankduel
