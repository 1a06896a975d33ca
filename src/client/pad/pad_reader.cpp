/*
 * Turns SDL game controller events into plugged, pulled and changed calls on an Events listener.
 * It keeps each open pad's controller handle and last known PadState in a map keyed by SDL
 * instance id. poll() first opens the pads already attached, then drains a bounded number of
 * queued events: device arrivals and removals go through open() and close(), and axis, button and
 * remap events through update(). update() reports only when the stored state differs afterwards.
 * setAxis and setButton map the SDL inputs PadState has fields for, and readState builds a whole
 * state by querying each of them.
 */
#include "src/client/pad/pad_reader.h"

#include "src/client/sound/sdl_session.h"

#include <SDL.h>

namespace tankduel {

namespace {

// A pad floods no more than this between two ticks; the rest waits.
constexpr int kMostEventsAPoll = 1000;

// Returns false for a button PadState has no field for, leaving the state untouched; no caller
// here uses the result.
bool setButton(PadState& state, int button, bool down) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        state.up = down;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        state.down = down;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        state.left = down;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        state.right = down;
        return true;
    case SDL_CONTROLLER_BUTTON_A:
        state.south = down;
        return true;
    case SDL_CONTROLLER_BUTTON_START:
        state.start = down;
        return true;
    }
    return false;
}

// Stores SDL's raw axis value; for the right trigger, judgeTrigger runs only after the new value
// is in the state.
bool setAxis(PadState& state, int axis, int value) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        state.leftX = value;
        return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
        state.leftY = value;
        return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        state.rightTrigger = value;
        judgeTrigger(state);
        return true;
    }
    return false;
}

// Starts from a default PadState and asks SDL for the current value of each mapped input, so
// anything unmapped stays at its default.
PadState readState(SDL_GameController* controller) {
    PadState state;
    for (int axis : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
        setAxis(state, axis, SDL_GameControllerGetAxis(controller, SDL_GameControllerAxis(axis)));
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
        setButton(state, button, SDL_GameControllerGetButton(controller, SDL_GameControllerButton(button)) != 0);
    return state;
}

} // namespace

// When the session cannot start game controllers, available_ stays false, reason_ holds the
// session's explanation, and poll() does nothing.
PadReader::PadReader(SdlSession& session) {
    // The window, not SDL, decides when pads drive: SDL has no window of
    // its own to lose the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    available_ = session.start(SdlSession::Part::GameController, reason_);
}

// Closes every handle still open; no pulled call is made for them.
PadReader::~PadReader() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad.controller);
}

// Takes a device index (a position in SDL's current list), not an instance id; the instance id
// read from the opened joystick becomes the key.
void PadReader::open(int deviceIndex, Events& events) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    const std::int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // A pad found by the first poll's enumeration may also arrive as a queued
    // SDL_CONTROLLERDEVICEADDED; this check keeps one entry and one plugged call for it.
    if (pads_.count(id) != 0) {
        SDL_GameControllerClose(controller); // open already: this was a second reference
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    // The pad is stored before any call, so a listener sees it in the map; plugged always comes
    // before that pad's first changed.
    Pad& pad = pads_[id] = {controller, readState(controller)};
    events.plugged(id, name ? name : "game controller");
    // Only a pad held at plug-in, e.g. with START down, differs from a default PadState and is
    // reported as changed at once.
    if (pad.state != PadState{})
        events.changed(id, pad.state);
}

void PadReader::close(std::int32_t id, Events& events) {
    const auto at = pads_.find(id);
    // A removal for a device this reader never opened is ignored.
    if (at == pads_.end())
        return;
    // The handle is closed before the erase, which drops the only pointer to it.
    SDL_GameControllerClose(at->second.controller);
    pads_.erase(at);
    events.pulled(id);
}

void PadReader::poll(Events& events) {
    if (!available_)
        return;
    // Enumeration happens once, on the first poll, not in the constructor.
    if (!enumerated_) {
        // The pads there before this reader: SDL told their arrival once, maybe to another.
        enumerated_ = true;
        SDL_PumpEvents(); // their state of now, not of when they were opened
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_IsGameController(index))
                open(index, events);
    }
    SDL_Event event;
    // SDL_PollEvent returns events of every type; those not handled below are taken from SDL's
    // queue and dropped. Past the bound, the rest stay queued for the next call.
    for (int i = 0; i < kMostEventsAPoll && SDL_PollEvent(&event); ++i) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(event.cdevice.which, events);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which, events);
            break;
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERDEVICEREMAPPED:
            update(event, events);
            break;
        }
    }
}

void PadReader::update(const SDL_Event& event, Events& events) {
    // `which` is the instance id, first in each of these events.
    const auto at = pads_.find(event.cdevice.which);
    if (at == pads_.end())
        return;
    PadState& state = at->second.state;
    // A copy taken before the change, so that an event leaving the state as it was, such as a
    // repeated axis value, reports nothing.
    const PadState before = state;
    if (event.type == SDL_CONTROLLERAXISMOTION)
        setAxis(state, event.caxis.axis, event.caxis.value);
    else if (event.type == SDL_CONTROLLERDEVICEREMAPPED)
        state = readState(at->second.controller);
    else
        setButton(state, event.cbutton.button, event.cbutton.state == SDL_PRESSED);
    if (state != before)
        events.changed(at->first, state);
}

} // namespace tankduel
