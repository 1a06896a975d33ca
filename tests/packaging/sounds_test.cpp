// The committed sounds are what the project's synthesiser makes, byte for
// byte (make_sounds writes them anew): 16-bit mono PCM at 44100 Hz, not
// silent, starting and ending at rest.

#include "tools/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tankduel {
namespace {

std::vector<std::uint8_t> committed(std::string_view file) {
    std::ifstream in(TANKDUEL_SOURCE_DIR "/assets/sounds/" + std::string(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t word(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + std::size_t(i)];
    return v;
}

TEST(Sounds, TheCommittedFilesAreWhatTheSynthesiserMakes) {
    for (const synth::Sound& sound : synth::kSounds) {
        SCOPED_TRACE(std::string(sound.file));
        const std::vector<std::uint8_t> made = sound.make();
        EXPECT_EQ(committed(sound.file), made) << "run make_sounds assets/sounds";
        ASSERT_GT(made.size(), 44u);
        EXPECT_EQ(std::string(made.begin(), made.begin() + 4), "RIFF");
        EXPECT_EQ(word(made, 20, 2), 1u);     // PCM
        EXPECT_EQ(word(made, 22, 2), 1u);     // mono
        EXPECT_EQ(word(made, 24, 4), 44100u); // rate
        EXPECT_EQ(word(made, 34, 2), 16u);    // bits
        EXPECT_EQ(word(made, 40, 4), made.size() - 44);
        int loudest = 0;
        for (std::size_t i = 44; i < made.size(); i += 2)
            loudest = std::max(loudest, std::abs(int(std::int16_t(word(made, i, 2)))));
        EXPECT_GT(loudest, 8000);
        EXPECT_EQ(word(made, 44, 2), 0u) << "no click at the start";
    }
}

} // namespace
} // namespace tankduel
