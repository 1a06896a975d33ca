#pragma once
// The keyboard of the play window: which key place drives which side's
// control, and which controls are held, passed on to the game as presses and
// releases. A game controller's controls are held here too, each pad's apart
// from the keys, so that a key and a pad holding one control hold it until
// both let go.
//
// A key that goes down and up again between two ticks still acts for one
// tick: its release waits until a tick has seen it held, so a quick tap turns
// or moves by exactly one step instead of being lost.

#include "src/client/play/key_places.h"
#include "src/client/sim/duel_game.h"

#include <cstdint>
#include <map>
#include <optional>

namespace tankduel {

struct KeyControl {
    Side side;
    Control control;
};

// Red: the W and S places drive, A and D turn, Space fires; blue: the arrow
// keys, Return or the keypad's Enter fires. In a one-side seat both sets drive
// that side. Other places (N's among them): none.
std::optional<KeyControl> keyControl(KeyPlace place, Seat seat);

// What holds a control: a key place (device 0) or one of a pad's controls
// (device: the pad's id + 1), and which.
struct Holder {
    std::int64_t device;
    int which;
    auto operator<=>(const Holder&) const = default;
};

class HeldKeys {
public:
    // The game must outlive this.
    HeldKeys(DuelGame& game, Seat seat) : game_(game), seat_(seat) {}

    // True when the place drives something here. A second press of a held
    // place, or a release of one not held, changes nothing; callers drop the
    // auto-repeated events, which are not presses or releases of the key.
    bool keyDown(KeyPlace place);
    bool keyUp(KeyPlace place);
    // The same for any holder: holding what it holds already, or letting go
    // of what it does not hold, changes nothing.
    void hold(Holder holder, KeyControl control);
    void letGo(Holder holder);
    bool holds(Holder holder) const { return down_.count(holder) != 0; }
    // Every key up at once, the unticked taps too (the window lost the focus).
    void releaseAll();
    // After each tick of the game: the taps it has now seen are released.
    void ticked();

private:
    static constexpr int kControls = int(Control::Fire) + 1;
    struct ControlState {
        int keysDown = 0;
        bool unticked = false;   // went down since the last tick
        bool releaseDue = false; // every key is up, but no tick has seen it held
    };
    ControlState& state(KeyControl kc) { return controls_[int(kc.side) - 1][int(kc.control)]; }

    DuelGame& game_;
    Seat seat_;
    std::map<Holder, KeyControl> down_;
    ControlState controls_[2][kControls] = {};
};

} // namespace tankduel
