#pragma once
// The sounds of the play window: the firing, hit and win sounds embedded
// from assets/sounds, played through the application's SDL session. Where
// there is no audio output, one line on the error stream says so and the
// game goes on silent.

#include "src/client/sim/duel_game.h"
#include "src/client/sound/sound_player.h"

#include <QString>

#include <iosfwd>
#include <memory>

namespace tankduel {

class SdlSession;

// The player, muted from the start with `muted` (--mute).
std::unique_ptr<SoundPlayer> makePlaySound(SdlSession& session, bool muted, std::ostream& err);

// The embedded WAV file of a sound, e.g. ":/sounds/shot.wav".
const char* soundResource(Cue cue);

// What the play window plays: the firing sound when a side's shell leaves
// its gun, the hit sound when a score rises, the win sound when a match is
// won; and whether it sounds.
class PlaySounds {
public:
    // The player, or null for none; it must outlive this.
    void setPlayer(SoundPlayer* player) { player_ = player; }
    // After a tick: the firing sound for every side that fired since the last call.
    void afterTick(const DuelGame& game);
    void hit();
    // The win sound: a match is over.
    void win();
    // Sound off, or on again.
    void toggle();
    // "Sound: on (M turns it off)", or off, or none.
    QString text() const;

private:
    SoundPlayer* player_ = nullptr;
    int shots_[2] = {}; // by side, as the game last counted them
};

} // namespace tankduel
