#pragma once
// The rules of a duel played on the keyboard: tanks that drive and turn while
// their keys are held, and shells that fly from the tip of the gun along its
// line. The game advances one fixed tick at a time and gives the position
// lines that tick changed; the caller sends them. No Qt and no clock of its
// own: whoever calls tick() is its clock, so tests step it by hand.
//
// Every coordinate and angle it reports is a whole number, so the decimal
// symbols of the client's and the server's computers can never disagree.

#include "tools/client/line_format.h"

#include <vector>

namespace tankduel {

// What a held key asks of a tank. Forward and Back drive along the gun's
// direction; TurnRight raises the angle (clockwise on screen).
enum class Control { Forward, Back, TurnLeft, TurnRight, Fire };

// Which sides this client drives: both on one keyboard, or one of them.
enum class Seat { HotSeat, RedOnly, BlueOnly };

// One position line: element, top-left corner, angle, all whole numbers.
struct PlayLine {
    Player player;
    GameObject object;
    int x, y, angle;
};

// What the control window shows of a side.
struct SideState {
    bool driven = false;         // this client drives it
    bool moving = false;         // a drive key is held and the tank can move
    bool turning = false;        // a turn key is held
    bool shellFlying = false;    // its shell is in flight
    int x = 0, y = 0, angle = 0; // the tank, as last reported
};

class DuelGame {
public:
    static constexpr int kTicksPerSecond = 60;

    explicit DuelGame(Seat seat);

    // Key state of a side this client drives; other sides ignore it. Fire
    // acts on the press only (one shell per side in flight); the others act
    // on every tick while held. Pressing what is held, or releasing what is
    // not, changes nothing.
    void press(Player side, Control control);
    void release(Player side, Control control);
    // Every key up, as when the control window loses the focus.
    void releaseAll();

    // Advances one tick and appends the lines it changed, at most one per
    // element: tank lines first, then shell lines. Nothing while no key is
    // held and no shell flies, and nothing for a key that changes nothing.
    void tick(std::vector<PlayLine>& lines);

    // The lines a new connection needs first: the tanks this client drives
    // where they stand. Shells in flight go on from their next position.
    void greeting(std::vector<PlayLine>& lines) const;

    SideState side(Player player) const;
};

} // namespace tankduel
