#include "src/client/sound/sdl_session.h"

#include <SDL.h>

namespace tankduel {

namespace {

Uint32 flagOf(SdlSession::Part part) {
    return part == SdlSession::Part::Audio ? SDL_INIT_AUDIO : SDL_INIT_GAMECONTROLLER;
}

} // namespace

SdlSession::SdlSession() {
    // SDL's own main is not used: the program's main is Qt's.
    SDL_SetMainReady();
    // Qt keeps the signals: SDL must not turn Ctrl+C into its quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

SdlSession::~SdlSession() {
    if (started_ != 0)
        SDL_QuitSubSystem(started_);
    SDL_Quit();
}

bool SdlSession::start(Part part, std::string& reason) {
    const Uint32 flag = flagOf(part);
    if ((started_ & flag) == flag)
        return true;
    if (SDL_InitSubSystem(flag) != 0) {
        reason = SDL_GetError();
        return false;
    }
    started_ |= flag;
    return true;
}

bool SdlSession::running(Part part) const {
    return (started_ & flagOf(part)) == flagOf(part);
}

} // namespace tankduel
