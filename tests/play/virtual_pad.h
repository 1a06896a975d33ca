#pragma once
// A game controller without hardware: SDL's virtual joystick, attached with
// every axis and button of a controller so that SDL's own mapping names
// them. It needs SDL's game controllers started. Each change is queued as
// SDL's events at once, as a real pad's are, so a press and a release
// between two polls are both seen.

#include <SDL.h>
#include <string>

namespace tankduel::testing {

class VirtualPad {
public:
    explicit VirtualPad(const std::string& name);
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return joystick_ != nullptr; }

    // Axes in [-32768, 32767], y growing downwards; the trigger in [0, 32767].
    void stick(int x, int y);
    void trigger(int value);
    void button(SDL_GameControllerButton button, bool down);
    // Everything back at rest.
    void rest();
    // Pulled out, as a cable is.
    void pull();

private:
    std::string name_;
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

// Whether SDL sees a pad that is not virtual (a real one plugged in here),
// which would take a side before the test's own.
bool realPadPresent();

} // namespace tankduel::testing
