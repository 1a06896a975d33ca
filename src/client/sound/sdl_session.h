#pragma once
// The client's one owner of SDL: SDL is initialised once per process, here,
// and each part of it (audio, game controllers) is started through
// this session and stopped with it. Whoever needs a part asks the session;
// nobody else calls SDL_Init or SDL_Quit.
//
// A part that cannot start (no audio device, no audio server) is no error
// for the program: start() says why in `reason`, and the caller goes on
// without it. UI thread only.

#include <string>

namespace tankduel {

class SdlSession {
public:
    enum class Part { Audio, GameController };

    SdlSession();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // Starts the part, once: true when it runs (also when it ran already);
    // false, with SDL's reason, when it cannot.
    bool start(Part part, std::string& reason);
    bool running(Part part) const;

private:
    unsigned started_ = 0; // SDL_INIT_* flags of the parts that run
};

} // namespace tankduel
