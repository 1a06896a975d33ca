/*
 * Maps key places to side controls and keeps count of which controls are held, telling the
 * DuelGame only on a control's first press and last release. Each holder (a key place or a pad
 * control) is kept in down_; the counts per side and control decide when the game hears anything.
 * A press and release between two ticks leave a pending release that ticked() delivers, so the
 * caller must call ticked() after every game tick.
 */
#include "src/client/play/play_keys.h"

namespace tankduel {

namespace {

struct Binding {
    KeyPlace place;
    KeyControl control;
};

// Red's keys on the left, blue's beside them.
constexpr Binding kBindings[] = {
    {KeyPlace::W, {Side::Red, Control::Forward}},
    {KeyPlace::Up, {Side::Blue, Control::Forward}},
    {KeyPlace::S, {Side::Red, Control::Back}},
    {KeyPlace::Down, {Side::Blue, Control::Back}},
    {KeyPlace::A, {Side::Red, Control::TurnLeft}},
    {KeyPlace::Left, {Side::Blue, Control::TurnLeft}},
    {KeyPlace::D, {Side::Red, Control::TurnRight}},
    {KeyPlace::Right, {Side::Blue, Control::TurnRight}},
    {KeyPlace::Space, {Side::Red, Control::Fire}},
    {KeyPlace::Return, {Side::Blue, Control::Fire}},
    {KeyPlace::KeypadEnter, {Side::Blue, Control::Fire}},
};

} // namespace

// Linear search; the first row with this place wins. Return and KeypadEnter both give blue's fire.
std::optional<KeyControl> keyControl(KeyPlace place, Seat seat) {
    for (Binding binding : kBindings) {
        if (binding.place != place)
            continue;
        // The copy is changed, never the table: with RedOnly, Up gives red's forward.
        if (seat == Seat::RedOnly)
            binding.control.side = Side::Red;
        else if (seat == Seat::BlueOnly)
            binding.control.side = Side::Blue;
        return binding.control;
    }
    return std::nullopt;
}

namespace {

// Device 0 is the keyboard's; the place's own value tells one key from another.
Holder keyHolder(KeyPlace place) {
    return {0, int(place)};
}

} // namespace

bool HeldKeys::keyDown(KeyPlace place) {
    const std::optional<KeyControl> kc = keyControl(place, seat_);
    if (!kc)
        return false;
    hold(keyHolder(place), *kc);
    return true;
}

bool HeldKeys::keyUp(KeyPlace place) {
    // A key not held changes nothing, yet still reports whether it drives anything here.
    if (down_.count(keyHolder(place)) == 0)
        return keyControl(place, seat_).has_value();
    letGo(keyHolder(place));
    return true;
}

void HeldKeys::hold(Holder holder, KeyControl kc) {
    if (!down_.emplace(holder, kc).second)
        return;
    ControlState& s = state(kc);
    // In a one-side seat W and Up both hold red's forward: the second raises keysDown from 1 to 2
    // and presses nothing.
    if (s.keysDown++ > 0)
        return; // another key of the same control holds it already
    // Tapped and pressed again before a tick: the pending release is dropped instead of pressing
    // twice.
    if (s.releaseDue) {
        s.releaseDue = false; // still held in the game: no new press, no second shell
        return;
    }
    game_.press(kc.side, kc.control);
    // Marks the press as not yet seen by a tick, so a release before then is held back.
    s.unticked = true;
}

void HeldKeys::letGo(Holder holder) {
    const auto at = down_.find(holder);
    if (at == down_.end())
        return;
    const KeyControl kc = at->second;
    down_.erase(at);
    ControlState& s = state(kc);
    // Only the last holder's release reaches the game.
    if (--s.keysDown > 0)
        return;
    if (s.unticked)
        s.releaseDue = true;
    else
        game_.release(kc.side, kc.control);
}

// Pending releases are dropped too; the game's own releaseAll lets everything go at once.
void HeldKeys::releaseAll() {
    down_.clear();
    for (auto& side : controls_)
        for (ControlState& s : side)
            s = {};
    game_.releaseAll();
}

// W down and up between ticks: press, then releaseDue; here the release reaches the game, so one
// step is taken.
void HeldKeys::ticked() {
    for (int side = 0; side < 2; ++side)
        for (int control = 0; control < kControls; ++control) {
            ControlState& s = controls_[side][control];
            s.unticked = false;
            if (s.releaseDue) {
                s.releaseDue = false;
                // Rows are indexed by side minus one, so adding one gives back the Side.
                game_.release(Side(side + 1), Control(control));
            }
        }
}

} // namespace tankduel
