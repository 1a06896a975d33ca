// The play window's sounds through SDL's file-writing audio driver
// (SDL_AUDIODRIVER=disk): the samples written after a shot and after a hit
// are not silence, nor after a hit that wins the match (its win sound), and
// with --mute they are; M turns sound on and off, and
// the window says which. Without an audio output the window plays silent,
// with one line on stderr. The waits are for the driver's file to grow: it
// writes in real time; nothing here depends on how fast that goes.

#include "src/client/play/hit_effects.h"
#include "src/client/play/play_sound.h"
#include "src/client/sound/sdl_session.h"
#include "tests/play/play_fixture.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tankduel::testing {
namespace {

constexpr std::size_t kBytesPerSecond = SoundPlayer::kRate * 2; // 16-bit mono

std::size_t at(double seconds) {
    return std::size_t(seconds * kBytesPerSecond) & ~std::size_t(1);
}

class PlaySound : public PlayFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("audio.raw").toStdString();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    }

    void start(bool muted) {
        sound = makePlaySound(session, muted, err);
        ASSERT_TRUE(sound->available()) << sound->unavailableReason();
        EXPECT_EQ(err.str(), "");
        open(Seat::HotSeat);
        window->setSound(sound.get());
        ASSERT_TRUE(waitForBytes(1));
    }

    std::vector<char> written() {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::size_t size() { return written().size(); }

    bool waitForBytes(std::size_t n) {
        return processUntil([&] { return size() >= n; });
    }

    // Whether any sample in [from, to) of the file is not zero.
    bool sounds(std::size_t from, std::size_t to) {
        const std::vector<char> bytes = written();
        EXPECT_GE(bytes.size(), to);
        for (std::size_t i = from; i < to && i < bytes.size(); ++i)
            if (bytes[i] != 0)
                return true;
        return false;
    }

    // Red fires up, at nothing: the file's size when the shot sounded.
    std::size_t shoot() {
        tap(Qt::Key_Space);
        tick();
        const std::size_t shot = size();
        tickUntilQuiet();
        return shot;
    }

    // Red turns to blue and hits it: the file's size when the hit sounded.
    std::size_t hit() {
        EXPECT_EQ(turnTo(Side::Red, 90), 90);
        tap(Qt::Key_Space);
        tickUntilQuiet();
        EXPECT_TRUE(processUntil([&] { return window->field().effects().burstFramesLeft(Side::Blue) > 0; }));
        return size();
    }

    QTemporaryDir dir;
    std::string path;
    SdlSession session;
    std::ostringstream err;
    std::unique_ptr<SoundPlayer> sound;
};

// The file's size lags the sound by the driver's buffer and the file's own
// (under 0.15 s); the shot lasts 0.18 s, the hit 0.45 s.
TEST_F(PlaySound, AShotAndAHitAreHeard) {
    start(false);
    EXPECT_EQ(window->soundText(), "Sound: on (M turns it off)");
    const std::size_t shot = shoot();
    ASSERT_TRUE(waitForBytes(shot + at(0.5)));
    EXPECT_TRUE(sounds(shot, shot + at(0.35))) << "the shot";
    EXPECT_FALSE(sounds(shot + at(0.35), shot + at(0.5))) << "and nothing once it is over";

    const std::size_t hitAt = hit();
    ASSERT_TRUE(waitForBytes(hitAt + at(0.5)));
    EXPECT_TRUE(sounds(hitAt + at(0.33), hitAt + at(0.44))) << "the hit, after its shot is over";
}

// The win sound (1.1 s) outlasts the hit's (0.45 s): a hit that wins the
// match still sounds when a hit alone is over.
TEST_F(PlaySound, AMatchWonPlaysTheWinSound) {
    start(false);
    window->setFirstTo(1);
    const std::size_t hitAt = hit();
    ASSERT_TRUE(window->matchOver());
    ASSERT_TRUE(waitForBytes(hitAt + at(0.95)));
    EXPECT_TRUE(sounds(hitAt + at(0.65), hitAt + at(0.95))) << "the win sound";

    open(Seat::HotSeat); // no end: the hit alone
    window->setSound(sound.get());
    const std::size_t alone = hit();
    EXPECT_FALSE(window->matchOver());
    ASSERT_TRUE(waitForBytes(alone + at(0.95)));
    EXPECT_FALSE(sounds(alone + at(0.65), alone + at(0.95))) << "a hit alone is over by then";
}

TEST_F(PlaySound, MutedBothAreSilenceAndMTurnsSoundOn) {
    start(true); // --mute
    EXPECT_EQ(window->soundText(), "Sound: off (M turns it on)");
    const std::size_t shot = shoot();
    const std::size_t hitAt = hit();
    ASSERT_TRUE(waitForBytes(hitAt + at(0.5)));
    EXPECT_FALSE(sounds(shot, hitAt + at(0.5)));

    tap(Qt::Key_M);
    EXPECT_EQ(window->soundText(), "Sound: on (M turns it off)");
    EXPECT_FALSE(sound->muted());
    const std::size_t next = shoot();
    ASSERT_TRUE(waitForBytes(next + at(0.35)));
    EXPECT_TRUE(sounds(next, next + at(0.35)));
    tap(Qt::Key_M);
    EXPECT_EQ(window->soundText(), "Sound: off (M turns it on)");
}

TEST_F(PlaySound, WithoutAnAudioOutputTheGamePlaysSilentSayingSoOnce) {
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    sound = makePlaySound(session, false, err);
    EXPECT_FALSE(sound->available());
    const std::string said = err.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind("tankduel-feed: no sound: ", 0), 0u) << said;
    open(Seat::HotSeat);
    window->setSound(sound.get());
    EXPECT_EQ(window->soundText(), "Sound: none, no audio output");
    tap(Qt::Key_M);
    EXPECT_EQ(window->soundText(), "Sound: none, no audio output");
    shoot(); // plays on
    EXPECT_FALSE(window->game().side(Side::Red).shellFlying);
}

} // namespace
} // namespace tankduel::testing
