#include "src/client/sim/computer_player.h"

#include "src/client/sim/simulation.h"
#include "src/window/scene/design_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tankduel {

namespace {

using simulation::directionOf;

constexpr double kHalfTank = design::kTankSize / 2;
constexpr double kTankStep = double(DuelGame::kTankSpeed) / simulation::kTicksPerSecond;   // px a tick
constexpr double kShellStep = double(DuelGame::kShellSpeed) / simulation::kTicksPerSecond; // px a tick
constexpr int kTurnStep = DuelGame::kTurnRate / simulation::kTicksPerSecond;               // degrees
// Ticks over which it judges how the other tank moves.
constexpr int kVelocitySpan = 6;
// How far ahead a strafing tank looks for the wall (px).
constexpr double kLookAhead = 40;
// Every level keeps at least this far from the other tank's centre when it
// moves about (px): side by side, both would score at every shot.
constexpr int kRoomAround = 90;
// Once its shell is down it moves on for up to this many ticks more before
// it aims again, so that it does not stand where it fired from.
constexpr int kRoamAfterShot = 60;
// The tank's centre may go where its whole box is on the field.
constexpr double kLeft = simulation::kFieldLeft + kHalfTank, kRight = simulation::kFieldRight - kHalfTank;
constexpr double kTop = simulation::kFieldTop + kHalfTank, kBottom = simulation::kFieldBottom - kHalfTank;

int index(Side side) {
    return side == Side::Red ? 0 : 1;
}

double bearing(double dx, double dy) {
    const double degrees = std::atan2(dx, -dy) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

// The angle a turn can stop at (a whole number of turn steps) nearest to degrees.
int onTurnGrid(double degrees) {
    const int steps = int(std::lround(degrees / kTurnStep));
    return ((steps * kTurnStep) % 360 + 360) % 360;
}

// The signed turn in (-180, 180] from one whole angle to another.
int turnBetween(int from, int to) {
    const int d = ((to - from) % 360 + 360) % 360;
    return d > 180 ? d - 360 : d;
}

bool onField(double x, double y) {
    return x >= kLeft && x <= kRight && y >= kTop && y <= kBottom;
}

} // namespace

ComputerPlayer::ComputerPlayer(Side side, const LevelRules& rules, std::uint32_t seed, const DuelGame& game)
    : side_(side), rules_(rules), random_(seed) {
    saw(game, {});
    pickWaypoint(waypoint_);
}

void ComputerPlayer::saw(const DuelGame& game, const std::vector<PositionReport>& lines) {
    DuelPicture picture = pictures_.empty() ? DuelPicture{} : pictures_.back();
    for (Side s : {Side::Red, Side::Blue}) {
        const SideState state = game.side(s);
        picture.tanks[index(s)] = {state.x, state.y, state.angle};
        if (!state.shellFlying)
            picture.shells[index(s)].flying = false;
    }
    for (const PositionReport& line : lines) {
        if (line.object != GameObject::Shell)
            continue;
        const bool parked = line.x == DuelGame::kParkedX && line.y == DuelGame::kParkedY;
        picture.shells[index(line.side)] = {!parked, int(line.x), int(line.y), int(line.angle)};
    }
    pictures_.push_back(picture);
    while (int(pictures_.size()) > rules_.delayTicks + kVelocitySpan + 1)
        pictures_.pop_front();
}

const DuelPicture& ComputerPlayer::seen() const {
    const int at = std::max(0, int(pictures_.size()) - 1 - rules_.delayTicks);
    return pictures_[at];
}

ComputerPlayer::Vec ComputerPlayer::seenVelocity() const {
    const int at = std::max(0, int(pictures_.size()) - 1 - rules_.delayTicks);
    const int before = std::max(0, at - kVelocitySpan);
    if (at == before)
        return {};
    const DuelPicture::Tank &now = pictures_[at].tanks[index(opponent(side_))],
                            &then = pictures_[before].tanks[index(opponent(side_))];
    return {double(now.x - then.x) / (at - before), double(now.y - then.y) / (at - before)};
}

void ComputerPlayer::act(DuelGame& game) {
    apply(game, decide(game.side(side_)));
}

ComputerPlayer::Keys ComputerPlayer::decide(const SideState& me) {
    Keys keys;
    if (int(pictures_.size()) <= rules_.delayTicks)
        return keys; // the match's start not seen yet
    const DuelPicture& picture = seen();
    if (rules_.dodges && dodge(me, picture, keys))
        return keys;
    if (me.shellFlying || (roamTicks_ > 0 && --roamTicks_ > 0)) {
        aiming_ = false;
        roam(me, picture, keys);
    } else {
        aim(me, picture, keys);
        if (keys.fire)
            roamTicks_ = std::uniform_int_distribution<int>(kRoamAfterShot / 2, kRoamAfterShot)(random_);
    }
    return keys;
}

bool ComputerPlayer::dodge(const SideState& me, const DuelPicture& picture, Keys& keys) const {
    const DuelPicture::Shell& shell = picture.shells[index(opponent(side_))];
    if (!shell.flying)
        return false;
    // Shells fly straight: where the one seen is now, and how far it passes
    // from this tank's centre (signed, across its line).
    const simulation::Direction d = directionOf(shell.angle);
    const Vec along{d.sin, -d.cos};
    const double travelled = kShellStep * rules_.delayTicks;
    const Vec shellNow{shell.x + design::kShellWidth / 2 + along.x * travelled,
                       shell.y + design::kShellHeight / 2 + along.y * travelled};
    const Vec rel{me.x + kHalfTank - shellNow.x, me.y + kHalfTank - shellNow.y};
    const double ahead = rel.x * along.x + rel.y * along.y;
    const double across = along.x * rel.y - along.y * rel.x;
    const double clearance = kHalfTank * (std::abs(along.x) + std::abs(along.y)) + design::kShellHeight / 2 + 2;
    if (ahead < -kHalfTank * 2 || std::abs(across) >= clearance)
        return false;
    const double ticksLeft = std::max(0.0, ahead) / kShellStep;
    const simulation::Direction h = directionOf(me.angle);
    const Vec heading{h.sin, -h.cos};
    // How fast driving forward moves the tank across the shell's line.
    const double sideways = (along.x * heading.y - along.y * heading.x) * kTankStep;
    for (const double away : {across >= 0 ? 1.0 : -1.0, across >= 0 ? -1.0 : 1.0}) {
        if (std::abs(sideways) < 0.2)
            break;
        const double ticks = (clearance - away * across) / std::abs(sideways);
        const double drive = sideways * away > 0 ? 1 : -1;
        const double endX = me.x + kHalfTank + drive * heading.x * kTankStep * ticks;
        const double endY = me.y + kHalfTank + drive * heading.y * kTankStep * ticks;
        if (ticks <= ticksLeft + 1 && onField(endX, endY)) {
            (drive > 0 ? keys.forward : keys.back) = true;
            return true;
        }
    }
    if (ticksLeft < 10)
        return false; // too late: carry on
    // Side on to the shell's line, the nearer way, to step aside from there.
    const int across1 = onTurnGrid(shell.angle + 90), across2 = onTurnGrid(shell.angle + 270);
    const int turn1 = turnBetween(me.angle, across1), turn2 = turnBetween(me.angle, across2);
    const int turn = std::abs(turn1) <= std::abs(turn2) ? turn1 : turn2;
    (turn > 0 ? keys.right : keys.left) = turn != 0;
    return true;
}

ComputerPlayer::Vec ComputerPlayer::aimPoint(Vec gun, const DuelPicture& picture) const {
    const DuelPicture::Tank& them = picture.tanks[index(opponent(side_))];
    const Vec seenAt{them.x + kHalfTank, them.y + kHalfTank};
    if (!rules_.leads)
        return seenAt;
    // Where it will be when a shell fired now gets there, moving on as it
    // was seen to move, from the time it was seen.
    const Vec v = seenVelocity();
    Vec at = seenAt;
    for (int i = 0; i < 4; ++i) {
        const double flight = std::max(0.0, std::hypot(at.x - gun.x, at.y - gun.y) - kHalfTank) / kShellStep;
        const double ticks = rules_.delayTicks + flight;
        at = {std::clamp(seenAt.x + v.x * ticks, kLeft, kRight), std::clamp(seenAt.y + v.y * ticks, kTop, kBottom)};
    }
    return at;
}

void ComputerPlayer::aim(const SideState& me, const DuelPicture& picture, Keys& keys) {
    if (!aiming_) {
        aiming_ = true;
        aimError_ = std::uniform_int_distribution<int>(-rules_.aimErrorDegrees, rules_.aimErrorDegrees)(random_);
    }
    const Vec gun{me.x + kHalfTank, me.y + kHalfTank};
    const Vec target = aimPoint(gun, picture);
    const int turn = turnBetween(me.angle, onTurnGrid(bearing(target.x - gun.x, target.y - gun.y) + aimError_));
    if (turn != 0)
        (turn > 0 ? keys.right : keys.left) = true;
    else
        keys.fire = true;
    // The gun points at the other tank: back is away from it.
    const DuelPicture::Tank& them = picture.tanks[index(opponent(side_))];
    const double distance = std::hypot(them.x - me.x, them.y - me.y);
    keys.back = distance < std::max(rules_.nearest, kRoomAround);
    keys.forward = rules_.farthest > 0 && distance > rules_.farthest;
}

void ComputerPlayer::roam(const SideState& me, const DuelPicture& picture, Keys& keys) {
    const DuelPicture::Tank& them = picture.tanks[index(opponent(side_))];
    const Vec at{me.x + kHalfTank, me.y + kHalfTank};
    if (rules_.dodges) {
        strafe(me, {them.x + kHalfTank, them.y + kHalfTank}, keys);
        return;
    }
    if (--waypointTicks_ <= 0 || std::hypot(waypoint_.x - at.x, waypoint_.y - at.y) < 2 * kTankStep)
        pickWaypoint({them.x + kHalfTank, them.y + kHalfTank});
    const int turn = turnBetween(me.angle, onTurnGrid(bearing(waypoint_.x - at.x, waypoint_.y - at.y)));
    if (turn != 0)
        (turn > 0 ? keys.right : keys.left) = true;
    keys.forward = std::abs(turn) <= 30;
}

void ComputerPlayer::strafe(const SideState& me, Vec them, Keys& keys) {
    // Across the line to the other tank, so that its shells need leading and
    // a shell seen coming can be stepped aside from; now and then the other
    // way, and away from a wall ahead.
    const Vec at{me.x + kHalfTank, me.y + kHalfTank};
    const double distance = std::hypot(them.x - at.x, them.y - at.y);
    if (--waypointTicks_ <= 0) {
        strafeWay_ = std::bernoulli_distribution(0.5)(random_) ? 1 : -1;
        waypointTicks_ = std::uniform_int_distribution<int>(40, 120)(random_);
    }
    double tilt = distance < std::max(rules_.nearest, kRoomAround) ? 30 : 0; // away from the other tank
    if (rules_.farthest > 0 && distance > rules_.farthest)
        tilt = -30;
    double motion = bearing(them.x - at.x, them.y - at.y) + strafeWay_ * (90 + tilt);
    simulation::Direction d = directionOf(onTurnGrid(motion));
    if (!onField(at.x + d.sin * kLookAhead, at.y - d.cos * kLookAhead)) {
        strafeWay_ = -strafeWay_;
        motion = bearing(them.x - at.x, them.y - at.y) + strafeWay_ * (90 + tilt);
    }
    // Forward or back, whichever needs the smaller turn.
    const int ahead = onTurnGrid(motion), behind = onTurnGrid(motion + 180);
    const int turnAhead = turnBetween(me.angle, ahead), turnBehind = turnBetween(me.angle, behind);
    const bool forward = std::abs(turnAhead) <= std::abs(turnBehind);
    const int turn = forward ? turnAhead : turnBehind;
    if (turn != 0)
        (turn > 0 ? keys.right : keys.left) = true;
    if (std::abs(turn) <= 45)
        (forward ? keys.forward : keys.back) = true;
}

void ComputerPlayer::pickWaypoint(Vec them) {
    std::uniform_real_distribution<double> acrossField(kLeft, kRight), downField(kTop, kBottom);
    for (int tries = 0; tries < 10; ++tries) {
        waypoint_ = {acrossField(random_), downField(random_)};
        const double distance = std::hypot(waypoint_.x - them.x, waypoint_.y - them.y);
        if (distance >= std::max(rules_.nearest, kRoomAround) && (rules_.farthest == 0 || distance <= rules_.farthest))
            break;
    }
    waypointTicks_ = std::uniform_int_distribution<int>(60, 180)(random_);
}

void ComputerPlayer::standStill(DuelGame& game) {
    apply(game, Keys{});
}

void ComputerPlayer::apply(DuelGame& game, const Keys& keys) {
    // Every key every tick: a press of a held key and a release of one up
    // change nothing, and a key the game let go meanwhile (the window lost
    // the focus) is pressed again, as a person would.
    const std::pair<bool Keys::*, Control> controls[] = {{&Keys::forward, Control::Forward},
                                                         {&Keys::back, Control::Back},
                                                         {&Keys::left, Control::TurnLeft},
                                                         {&Keys::right, Control::TurnRight},
                                                         {&Keys::fire, Control::Fire}};
    for (const auto& [key, control] : controls) {
        if (keys.*key)
            game.press(side_, control);
        else
            game.release(side_, control);
    }
}

} // namespace tankduel
