#pragma once
// The client's sounds through SDL's audio: a firing sound, a hit sound and a
// win sound, mixed into the default output device, several at once.
//
// Without an output (no device, no audio server, SDL_AUDIODRIVER naming
// none that works) the player is silent and says why once, in
// unavailableReason(); nothing waits and nothing fails. Muted, it writes
// silence and forgets the sounds it was playing. UI thread only; SDL mixes
// on its own thread.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tankduel {

class SdlSession;

enum class Cue { Shot, Hit, Win };
inline constexpr int kCueCount = 3;

// The sounds as WAV files' bytes, by Cue; they must outlive the constructor
// only.
struct SoundBank {
    std::span<const std::uint8_t> wav[kCueCount];
};

class SoundPlayer {
public:
    // The output's format: what the sounds are converted to.
    static constexpr int kRate = 44100;
    static constexpr int kVoices = 8; // at most this many at once; a new one ends the oldest

    // Starts the session's audio, reads the sounds and opens the default
    // output device; without one, silent.
    SoundPlayer(SdlSession& session, const SoundBank& sounds);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // A device is open and the sounds read.
    bool available() const { return device_ != 0; }
    // Why not, in SDL's words; empty while available.
    const std::string& unavailableReason() const { return reason_; }

    void setMuted(bool muted);
    bool muted() const { return muted_; }

    // Starts the sound; nothing while muted or without a device.
    void play(Cue cue);

    // The samples of a sound, as mixed (tests).
    std::span<const std::int16_t> samples(Cue cue) const { return sounds_[int(cue)]; }

private:
    struct Voice {
        const std::vector<std::int16_t>* sound = nullptr;
        std::size_t at = 0;
        std::uint64_t started = 0;
    };

    static void mixInto(void* player, std::uint8_t* stream, int bytes);
    void mix(std::int16_t* out, std::size_t count);
    bool load(const SoundBank& sounds);

    std::uint32_t device_ = 0;
    std::string reason_;
    bool muted_ = false;
    std::vector<std::int16_t> sounds_[kCueCount];
    // Guarded by SDL's device lock.
    Voice voices_[kVoices];
    std::uint64_t played_ = 0;
};

} // namespace tankduel
