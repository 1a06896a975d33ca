// Where SDL2 is not to be had (Debian has no SDL2 for mingw-w64, so the
// Windows build): a session whose parts never start and a silent player,
// which says why once, as a player without an output device does.
#include "src/client/sound/sdl_session.h"
#include "src/client/sound/sound_player.h"

namespace tankduel {

namespace {

const char* const kNoSound = "this build has no sound output (no SDL2)";

} // namespace

SdlSession::SdlSession() = default;
SdlSession::~SdlSession() = default;

bool SdlSession::start(Part, std::string& reason) {
    reason = kNoSound;
    return false;
}

bool SdlSession::running(Part) const {
    return false;
}

SoundPlayer::SoundPlayer(SdlSession&, const SoundBank&) : reason_(kNoSound) {}
SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::setMuted(bool muted) {
    muted_ = muted;
}

void SoundPlayer::play(Cue) {}

} // namespace tankduel
