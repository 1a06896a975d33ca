#pragma once
// The game controllers SDL sees, read through its game controller API (its
// database of mappings names the buttons of common pads): each pad as it is
// plugged in, pulled out, and each change of what it holds, in the order
// they came. Without support for pads (SDL's joystick part will not start)
// there are none, and unavailableReason() says why; a pad the process may
// not read is one SDL never reports. UI thread only.

#include "src/client/pad/pad_controls.h"

#include <cstdint>
#include <map>
#include <string>

// SDL's types, without its headers here.
struct _SDL_GameController;
union SDL_Event;

namespace tankduel {

class SdlSession;

class PadReader {
public:
    // What poll() tells, one call per event.
    class Events {
    public:
        virtual void plugged(std::int32_t id, const std::string& name) = 0;
        virtual void pulled(std::int32_t id) = 0;
        virtual void changed(std::int32_t id, const PadState& state) = 0;

    protected:
        ~Events() = default;
    };

    // Starts the game controllers through the session, which must outlive
    // this.
    explicit PadReader(SdlSession& session);
    ~PadReader();
    PadReader(const PadReader&) = delete;
    PadReader& operator=(const PadReader&) = delete;

    bool available() const { return available_; }
    const std::string& unavailableReason() const { return reason_; }

    // Takes the events SDL has (at most a bounded number a call) and tells
    // `events`, in order; the first call tells the pads already there. A pad
    // plugged in with something held is told as plugged, then changed. One
    // reader polls at a time: each takes SDL's events.
    void poll(Events& events);

private:
    struct Pad {
        _SDL_GameController* controller;
        PadState state;
    };
    void open(int deviceIndex, Events& events);
    void close(std::int32_t id, Events& events);
    void update(const SDL_Event& event, Events& events);

    bool available_ = false;
    bool enumerated_ = false;
    std::string reason_;
    std::map<std::int32_t, Pad> pads_;
};

} // namespace tankduel
