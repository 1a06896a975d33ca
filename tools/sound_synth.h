#pragma once
// The client's sounds, synthesised: the firing sound, the hit sound and the
// win sound as 16-bit mono WAV files at 44100 Hz. Arithmetic only (phase
// accumulators, a fixed noise generator, exponential decays), no library
// maths, so the same bytes come out on every machine; make_sounds writes
// them into assets/sounds/, and a test holds the committed files to them.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tankduel::synth {

struct Sound {
    std::string_view file; // "shot.wav"
    std::vector<std::uint8_t> (*make)();
};

std::vector<std::uint8_t> shotWav();
std::vector<std::uint8_t> hitWav();
std::vector<std::uint8_t> winWav();

inline constexpr Sound kSounds[] = {{"shot.wav", shotWav}, {"hit.wav", hitWav}, {"win.wav", winWav}};

} // namespace tankduel::synth
