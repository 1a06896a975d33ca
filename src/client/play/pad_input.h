#pragma once
// The play window's game controllers: each pad's controls held in the
// window's HeldKeys beside the keys (pad_seats.h says which side a pad
// drives), Start as the N key, and the words that list the pads.
//
// Pads drive only while the window is active: what they hold is let go when
// it is not (also by the window's HeldKeys::releaseAll), and what they hold
// then drives again once it is. A pad pulled
// out lets go at once, as a key let go. The buttons act at each of their
// events, so a press and a release between two ticks still act for one; the
// stick, whose two axes come as two events, once a poll. UI thread only.

#include "src/client/pad/pad_reader.h"
#include "src/client/pad/pad_seats.h"
#include "src/client/play/play_keys.h"

#include <QString>

#include <functional>
#include <map>

namespace tankduel {

class PadInput final : public PadReader::Events {
public:
    // The reader and the keys must outlive this. `active` says whether the
    // window may drive now; `newRound` is Start's.
    PadInput(PadReader& reader, HeldKeys& keys, Seat seat, std::function<bool()> active,
             std::function<void()> newRound);

    // Takes the pads' events, in order; true when the list of pads changed.
    bool poll();
    // The pads seen and the side each drives (or that there are none, or
    // no support for them), then the pad controls.
    QString text() const;

    void plugged(std::int32_t id, const std::string& name) override;
    void pulled(std::int32_t id) override;
    void changed(std::int32_t id, const PadState& state) override;

private:
    struct Pad {
        PadState state;
        ControlSet stick = 0; // as the last poll left the stick
    };
    struct Applied {
        Side side;
        ControlSet held;
    };
    // Holds and lets go until the keys hold what the pad asks for now.
    void apply(std::int32_t id);
    void letGoOf(std::int32_t id);

    PadReader& reader_;
    HeldKeys& keys_;
    PadSeats seats_;
    std::function<bool()> active_;
    std::function<void()> newRound_;
    std::map<std::int32_t, Pad> pads_;
    std::map<std::int32_t, Applied> applied_; // what each pad holds in keys_
    bool listChanged_ = false;
};

} // namespace tankduel
