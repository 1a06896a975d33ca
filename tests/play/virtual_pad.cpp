/*
 * Drives a virtual game controller through SDL: the constructor attaches and opens one with every
 * controller axis and button, and stick, trigger and button set its state and pump events so SDL
 * sees the change at once. pull, also run by the destructor, closes and detaches it;
 * realPadPresent tells whether a non-virtual joystick is attached.
 */
#include "tests/play/virtual_pad.h"

#include <gtest/gtest.h>

namespace tankduel::testing {

VirtualPad::VirtualPad(const std::string& name) : name_(name) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name_.c_str();
    // On failure the test is marked failed and joystick_ stays null, so later calls to pull do
    // nothing.
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        ADD_FAILURE() << "no virtual pad: " << SDL_GetError();
        return;
    }
    joystick_ = SDL_JoystickOpen(index);
    if (!joystick_) {
        ADD_FAILURE() << "the virtual pad does not open: " << SDL_GetError();
        SDL_JoystickDetachVirtual(index);
        return;
    }
    // The instance id stays fixed while device indexes shift; pull relies on it.
    id_ = SDL_JoystickInstanceID(joystick_);
    // A virtual trigger starts half pulled (its axis at 0).
    trigger(0);
}

VirtualPad::~VirtualPad() {
    pull();
}

void VirtualPad::stick(int x, int y) {
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x));
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, Sint16(y));
    SDL_PumpEvents();
}

// Maps value 0 to axis -32768 (released), 16384 to 0 and 32767 to 32766.
void VirtualPad::trigger(int value) {
    // The joystick's axis spans the whole range; the controller's trigger, half.
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Sint16(value * 2 - 32768));
    SDL_PumpEvents();
}

void VirtualPad::button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    SDL_PumpEvents();
}

// Returns the stick to centre, the trigger to released and lets every button go.
void VirtualPad::rest() {
    stick(0, 0);
    trigger(0);
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        button(SDL_GameControllerButton(b), false);
}

// The null check makes a second call, and the destructor after an explicit pull, do nothing.
void VirtualPad::pull() {
    if (!joystick_)
        return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    // Its index moves as other pads come and go: found by its id.
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) == id_) {
            SDL_JoystickDetachVirtual(index);
            return;
        }
}

// True when any attached joystick is not virtual; false with none attached.
bool realPadPresent() {
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (!SDL_JoystickIsVirtual(index))
            return true;
    return false;
}

} // namespace tankduel::testing
