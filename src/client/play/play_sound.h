#pragma once
// The sounds of the play window: the firing, hit and win sounds embedded
// from assets/sounds, played through the application's SDL session. Where
// there is no audio output, one line on the error stream says so and the
// game goes on silent.

#include "src/client/sound/sound_player.h"

#include <iosfwd>
#include <memory>

namespace tankduel {

class SdlSession;

// The player, muted from the start with `muted` (--mute).
std::unique_ptr<SoundPlayer> makePlaySound(SdlSession& session, bool muted, std::ostream& err);

// The embedded WAV file of a sound, e.g. ":/sounds/shot.wav".
const char* soundResource(Cue cue);

} // namespace tankduel
