#include "src/client/play/play_keys.h"

#include <Qt>

namespace tankduel {

namespace {

struct KeyBinding {
    int key;
    KeyControl control;
};

// Red's keys on the left, blue's beside them.
constexpr KeyBinding kBindings[] = {
    {Qt::Key_W, {Side::Red, Control::Forward}},   {Qt::Key_Up, {Side::Blue, Control::Forward}},
    {Qt::Key_S, {Side::Red, Control::Back}},      {Qt::Key_Down, {Side::Blue, Control::Back}},
    {Qt::Key_A, {Side::Red, Control::TurnLeft}},  {Qt::Key_Left, {Side::Blue, Control::TurnLeft}},
    {Qt::Key_D, {Side::Red, Control::TurnRight}}, {Qt::Key_Right, {Side::Blue, Control::TurnRight}},
    {Qt::Key_Space, {Side::Red, Control::Fire}},  {Qt::Key_Return, {Side::Blue, Control::Fire}},
    {Qt::Key_Enter, {Side::Blue, Control::Fire}}, // the keypad's
};

} // namespace

std::optional<KeyControl> keyControl(int key, Seat seat) {
    for (KeyBinding binding : kBindings) {
        if (binding.key != key)
            continue;
        if (seat == Seat::RedOnly)
            binding.control.side = Side::Red;
        else if (seat == Seat::BlueOnly)
            binding.control.side = Side::Blue;
        return binding.control;
    }
    return std::nullopt;
}

bool HeldKeys::keyDown(int key) {
    const std::optional<KeyControl> kc = keyControl(key, seat_);
    if (!kc)
        return false;
    if (!down_.emplace(key, *kc).second)
        return true;
    ControlState& s = state(*kc);
    if (s.keysDown++ > 0)
        return true; // another key of the same control holds it already
    if (s.releaseDue) {
        s.releaseDue = false; // still held in the game: no new press, no second shell
        return true;
    }
    game_.press(kc->side, kc->control);
    s.unticked = true;
    return true;
}

bool HeldKeys::keyUp(int key) {
    const auto at = down_.find(key);
    if (at == down_.end())
        return keyControl(key, seat_).has_value();
    const KeyControl kc = at->second;
    down_.erase(at);
    ControlState& s = state(kc);
    if (--s.keysDown > 0)
        return true;
    if (s.unticked)
        s.releaseDue = true;
    else
        game_.release(kc.side, kc.control);
    return true;
}

void HeldKeys::releaseAll() {
    down_.clear();
    for (auto& side : controls_)
        for (ControlState& s : side)
            s = {};
    game_.releaseAll();
}

void HeldKeys::ticked() {
    for (int side = 0; side < 2; ++side)
        for (int control = 0; control < kControls; ++control) {
            ControlState& s = controls_[side][control];
            s.unticked = false;
            if (s.releaseDue) {
                s.releaseDue = false;
                game_.release(Side(side + 1), Control(control));
            }
        }
}

} // namespace tankduel
