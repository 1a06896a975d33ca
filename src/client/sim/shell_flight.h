#pragma once
// One side's shell in a keyboard duel: it leaves the tip of the gun on the
// tick after Fire, flies straight along the gun's line, and is parked off the
// field when it hits or leaves the field. Which of its places are reported
// depends on whether the client knows the other tank when the shell leaves:
//
// - exact (hot seat, or a one-side seat that follows the watch stream): a
//   line every tick, and at every whole pixel from the last line to this one
//   the marker as the server draws it is tested against the other tank's box
//   (marker_contact.h); where it first touches the box, a corner inside the
//   box is reported, once, so that the server's test scores it, and the
//   flight ends. No other line of the flight has its marker or its corner in
//   or near the box: a marker that never touches the box never scores;
// - in strides (a one-side seat that does not know the other tank): a line
//   every DuelGame::kSeatShellStride pixels along the axis the shell mostly
//   moves on, so that a straight pass never puts two of them inside a box.
//
// No Qt and no clock: the game ticks it.

#include "src/feed/position_report.h"
#include "src/window/scene/scene_model.h"

#include <vector>

namespace tankduel {

class ShellFlight {
public:
    // The other tank as this client knows it, for an exact flight. Lines that
    // do not hit keep their marker and corner `margin` pixels clear of its
    // box, and the hit's corner lies `margin` pixels inside it: a tank that
    // stands no further than that from where it is known is hit exactly when
    // its known picture is touched, and never twice.
    struct Target {
        ElementState tank;
        int margin = 0;
    };
    // The firing tank where it stands this tick, reported.
    struct Gun {
        int x = 0, y = 0, angle = 0;
    };

    explicit ShellFlight(Side side) : side_(side) {}

    // A shell leaves on the next tick, unless one is out already.
    void fire();
    // Fired and not yet parked (a hit's line sent, its parking line not yet).
    bool out() const { return state_ != State::None; }
    // Shells that have left the gun so far.
    int launches() const { return launches_; }

    // Advances one tick and appends the shell's line, if it sends one.
    // `target`: the other tank, or null while it is not known. A shell that
    // leaves now flies exactly when it is known. An exact shell in flight
    // that meets a tick without it goes on in strides from its last line; a
    // shell in strides stays in strides when the tank becomes known.
    void tick(const Gun& gun, const Target* target, std::vector<PositionReport>& reports);
    // A shell that is out (in flight, or its hit just sent) goes to the
    // parking place at once, with its line.
    void parkIfOut(std::vector<PositionReport>& reports);

private:
    enum class State { None, Launch, Flying, Park };

    void launch(const Gun& gun, bool exact);
    void aimInStrides();
    void toStrides();
    void point(int index, int& x, int& y) const;
    // Every whole pixel from the last line to the present point, the last
    // line's own place included (the other tank may have driven onto it
    // since), a tick's way at a time as the lines would have gone without a
    // hold: the first one whose drawn marker touches the tank.
    bool firstHit(const ElementState& tank, int& hitX, int& hitY) const;
    void report(int x, int y, std::vector<PositionReport>& reports);
    void park(std::vector<PositionReport>& reports);

    Side side_;
    State state_ = State::None;
    bool exact_ = false;
    int angle_ = 0;
    double originX_ = 0, originY_ = 0;           // the place of point 0, unrounded
    double stepX_ = 0, stepY_ = 0;               // from one point to the next
    bool strideOnX_ = false, strideOnY_ = false; // that axis moves by exactly stepX_ or stepY_
    int index_ = 0;                              // the point the shell is at
    int ticksPerPoint_ = 1, ticksToPoint_ = 0;
    bool shown_ = false;          // a line of this flight has been sent
    int shownIndex_ = 0;          // the point of the last line
    int shownX_ = 0, shownY_ = 0; // its place
    int launches_ = 0;
};

} // namespace tankduel
