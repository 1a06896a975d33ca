/*
 * Starts the session's audio, converts every WAV to mono 16-bit samples at kRate, then opens the
 * default device with mixInto as its callback. play() puts a sound on a voice under the device
 * lock, and SDL's own thread calls mixInto, which sums all busy voices into each buffer.
 * setMuted() empties the voices under the same lock. Standard error is silenced for the whole
 * constructor.
 */
#include "src/client/sound/sound_player.h"

#include "src/client/sound/sdl_session.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tankduel {

namespace {

// About 12 ms a buffer: a shot is heard with the tick that fired it.
constexpr Uint16 kBufferSamples = 512;

// Standard error goes nowhere while it lives: the audio back ends that SDL
// tries (ALSA among them) write their own complaints there when there is no
// device or no server, and the player says why in one line of its own.
class QuietStderr {
public:
    QuietStderr() {
        // Flushed first, so text already buffered still reaches the real standard error and not
        // /dev/null.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when a copy was saved, so the destructor can always put standard error
        // back; otherwise it is left as it was.
        if (saved_ >= 0 && null >= 0)
            dup2(null, STDERR_FILENO);
        if (null >= 0)
            close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// One WAV file's samples, converted to the output's format.
bool readWav(std::span<const std::uint8_t> wav, std::vector<std::int16_t>& samples, std::string& reason) {
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1, &wavFormat, &data, &length)) {
        reason = SDL_GetError();
        return false;
    }
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, 1,
                                        SoundPlayer::kRate);
    bool ok = built >= 0;
    if (ok) {
        // SDL converts in place and may need len_mult times the input's bytes, so the buffer is
        // sized for the larger result.
        std::vector<Uint8> buffer(std::size_t(length) * std::max(1, cvt.len_mult));
        std::memcpy(buffer.data(), data, length);
        cvt.buf = buffer.data();
        cvt.len = int(length);
        // A result of 0 from SDL_BuildAudioCVT means the formats already match: the bytes are used
        // as copied, with no conversion.
        ok = built == 0 || SDL_ConvertAudio(&cvt) == 0;
        const int converted = built == 0 ? int(length) : cvt.len_cvt;
        if (ok) {
            // Whole samples only: an odd trailing byte is dropped by the division.
            samples.resize(std::size_t(converted) / sizeof(std::int16_t));
            std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
        }
    }
    if (!ok)
        reason = SDL_GetError();
    SDL_FreeWAV(data);
    return ok;
}

} // namespace

SoundPlayer::SoundPlayer(SdlSession& session, const SoundBank& sounds) {
    const QuietStderr quiet;
    // On failure reason_ has been set by start() or readWav(), and device_ stays 0, so play() and
    // setMuted() do nothing with the device.
    if (!session.start(SdlSession::Part::Audio, reason_) || !load(sounds))
        return;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &SoundPlayer::mixInto;
    want.userdata = this;
    // No allowed changes: SDL converts to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        reason_ = SDL_GetError();
        return;
    }
    // Unpausing is what starts the callbacks; until then mix() never runs.
    SDL_PauseAudioDevice(device_, 0);
}

SoundPlayer::~SoundPlayer() {
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
}

bool SoundPlayer::load(const SoundBank& sounds) {
    for (int i = 0; i < kCueCount; ++i)
        if (!readWav(sounds.wav[i], sounds_[i], reason_))
            return false;
    return true;
}

void SoundPlayer::setMuted(bool muted) {
    if (muted == muted_)
        return;
    muted_ = muted;
    // Unmuting needs no lock: the voices were emptied when muting.
    if (device_ == 0 || !muted)
        return;
    SDL_LockAudioDevice(device_);
    for (Voice& voice : voices_)
        voice = {};
    SDL_UnlockAudioDevice(device_);
}

void SoundPlayer::play(Cue cue) {
    if (device_ == 0 || muted_)
        return;
    SDL_LockAudioDevice(device_);
    // A free voice, or else the one that started first.
    Voice* slot = std::min_element(std::begin(voices_), std::end(voices_), [](const Voice& a, const Voice& b) {
        // Key 0 for a free voice and started + 1 for a busy one, so a free voice wins; else the
        // lowest start. Voices started 3 and 5 give keys 4 and 6, so the one started 3 is
        // replaced.
        return (a.sound ? a.started + 1 : 0) < (b.sound ? b.started + 1 : 0);
    });
    *slot = {&sounds_[int(cue)], 0, played_++};
    SDL_UnlockAudioDevice(device_);
}

void SoundPlayer::mixInto(void* player, std::uint8_t* stream, int bytes) {
    static_cast<SoundPlayer*>(player)->mix(reinterpret_cast<std::int16_t*>(stream),
                                           std::size_t(bytes) / sizeof(std::int16_t));
}

void SoundPlayer::mix(std::int16_t* out, std::size_t count) {
    std::fill(out, out + count, std::int16_t(0));
    for (Voice& voice : voices_) {
        if (!voice.sound)
            continue;
        const std::vector<std::int16_t>& sound = *voice.sound;
        const std::size_t n = std::min(count, sound.size() - voice.at);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = std::int16_t(std::clamp(int(out[i]) + int(sound[voice.at + i]), -32768, 32767));
        voice.at += n;
        // A finished voice is emptied, so play() sees it as free.
        if (voice.at >= sound.size())
            voice = {};
    }
}

} // namespace tankduel
