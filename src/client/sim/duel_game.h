#pragma once
// The rules of a duel played on the keyboard: tanks that drive and turn while
// their keys are held, and shells that fly from the tip of the gun along its
// line. The game advances one fixed tick at a time and gives the position
// reports that tick changed; the caller sends them. No Qt and no clock of its
// own: whoever calls tick() is its clock, so tests step it by hand.
//
// Every coordinate and angle it reports is a whole number, so the decimal
// separators of the client's and the server's computers can never disagree.

#include "src/client/sim/shell_flight.h"
#include "src/feed/position_report.h"

#include <vector>

namespace tankduel {

// What a held key asks of a tank. Forward and Back drive along the gun's
// direction; TurnRight raises the angle (clockwise on screen).
enum class Control { Forward, Back, TurnLeft, TurnRight, Fire };

// Which sides this client drives: both on one keyboard, or one of them.
enum class Seat { HotSeat, RedOnly, BlueOnly };

// What the play window shows of a side.
struct SideState {
    bool driven = false;         // this client drives it
    bool moving = false;         // a drive key is held and the tank can move
    bool turning = false;        // a turn key is held
    bool shellFlying = false;    // its shell is in flight
    int shots = 0;               // shells that have left its gun (the firing sound)
    int x = 0, y = 0, angle = 0; // the tank, as last reported
};

// Where the server last drew a tank: its stored corner and angle.
struct TankPlace {
    float x = 0, y = 0, angle = 0;
};

class DuelGame {
public:
    // How fast things go; each divides evenly into simulation::kTicksPerSecond.
    static constexpr int kTankSpeed = 120; // px/s along the gun's direction: 2 px a tick
    static constexpr int kTurnRate = 180;  // degrees/s: 3 degrees a tick
    // A held turn stops for this many ticks at every multiple of kAimMark
    // degrees, so that letting go then leaves the gun exactly there; a new
    // press turns at once, so a tap still turns one step, also off a mark.
    static constexpr int kAimPauseTicks = 8;
    static constexpr int kAimMark = 45;
    static constexpr int kShellSpeed = 420; // px/s along the gun's line: 7 px a tick
    // A seat that drives one side and does not know the other tank reports
    // its shells this many pixels apart along the axis the shell mostly
    // moves on (px): a straight pass never puts two of them inside a 30 by
    // 30 box. They come every 4 to 6 ticks, whichever keeps the speed nearest
    // kShellSpeed.
    static constexpr int kSeatShellStride = 30;
    // A seat that knows the other tank from the watch stream knows it as the
    // server drew it a few ticks ago (the stream's tick, this client's tick
    // and the network both ways); a tank driving meanwhile stands up to about
    // this far from there (px, 2 a tick, so 3 ticks: a local network). Its
    // shells send no line within this margin of that box but the hit's own
    // (shell_flight.h).
    static constexpr int kStreamMargin = 6;
    // Where a shell goes when its flight ends (px): off every window size and
    // in no tank's box.
    static constexpr int kParkedX = -100, kParkedY = -100;

    explicit DuelGame(Seat seat);

    // Key state of a side this client drives; other sides ignore it. Fire
    // acts on the press only (one shell per side in flight); the others act
    // on every tick while held. Pressing what is held, or releasing what is
    // not, changes nothing.
    void press(Side side, Control control);
    void release(Side side, Control control);
    // Every key up, as when the play window loses the focus.
    void releaseAll();

    // A one-side seat: where the server last drew the other side's tank (from
    // the watch stream), or that it is not known (the stream away). While it
    // is known, shells fired fly exactly, as in hot seat, and the seat's tank
    // does not drive into it; while it is not, shells fired fly in strides
    // and nothing stops the tank. A shell in flight when the tank becomes
    // unknown goes on in strides from its last line; one fired in strides
    // stays in strides. Hot seat knows both tanks and ignores these.
    void setOpponent(const TankPlace& place);
    void forgetOpponent();
    // The next shell flies exactly: always in hot seat.
    bool knowsOpponent() const { return seat_ == Seat::HotSeat || hasOpponent_; }

    // Advances one tick and appends the reports it changed, at most one per
    // element: tanks first, then shells. Nothing while no key is held and no
    // shell flies, and nothing for a key that changes nothing.
    void tick(std::vector<PositionReport>& reports);

    // A new round: the tanks this client drives back at their start places,
    // barrels up, and their shells in flight parked, as after a hit. Appends
    // those reports, tanks first; the tanks are reported even where they
    // stand already. Keys held stay held, and a shell fired since the last
    // tick leaves from the start place. The score is the server's and stays.
    void newRound(std::vector<PositionReport>& reports);

    // The reports a new connection needs first: the tanks this client drives
    // where they stand. Shells in flight go on from their next position.
    void greeting(std::vector<PositionReport>& reports) const;

    SideState side(Side which) const;

private:
    // What the game holds of one side: the keys held, its tank and its shell.
    struct Crew {
        explicit Crew(Side s) : side(s), shell(s) {}
        Side side;
        bool driven = false;
        bool held[5] = {};             // by Control
        double exactX = 0, exactY = 0; // the tank, unrounded
        int x = 0, y = 0, angle = 0;   // the tank, as last reported
        int turning = 0;               // the held turn of the last tick: -1, 0 or 1
        int aimPause = 0;              // ticks the held turn still stops at its mark
        ShellFlight shell;
    };

    Crew& crew(Side side) { return side == Side::Red ? red_ : blue_; }
    const Crew& crew(Side side) const { return side == Side::Red ? red_ : blue_; }

    bool isHeld(const Crew& s, Control c) const { return s.held[int(c)]; }
    // -1 left, 1 right, 0 neither or both.
    int turnHeld(const Crew& s) const;
    // The angle the tank takes this tick.
    int nextAngle(const Crew& s) const;
    // The other side's tank where this client knows it; false when it does not.
    bool otherTank(const Crew& s, ElementState& tank) const;
    // Where the held drive keys would take the tank this tick; false when
    // nothing would change.
    bool driveTarget(const Crew& s, int angle, double& exactX, double& exactY) const;
    void moveTank(Crew& s, std::vector<PositionReport>& reports);
    void moveShell(Crew& s, std::vector<PositionReport>& reports);
    void toStart(Crew& s);

    Seat seat_;
    Crew red_{Side::Red}, blue_{Side::Blue};
    bool hasOpponent_ = false;
    TankPlace opponent_;
};

} // namespace tankduel
