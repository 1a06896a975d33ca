// Two one-side seats, one connection each, on the real listener and scene,
// with the real watch stream over that scene. The shooter's game learns the
// other tank from the stream as the play window does (read with the client's
// own reader), and each pass is played twice: in 30-pixel steps, the stream
// not followed, and exactly, following it. The table of both is printed as
// figures. Every step waits for its state (lines applied, the stream showing
// the tank), so the lines meet the server's scene in the order of the game.

#include "src/ingest/connection_batch.h"
#include "src/watch/format/watch_reader.h"
#include "src/watch/watch_stream.h"
#include "tests/client/duel_driver.h"
#include "tests/support/ephemeral_listener.h"
#include "tests/support/hang_guard.h"
#include "tests/support/loopback_client.h"
#include "tests/support/watch_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace tankduel {
namespace {

using testing::DuelDriver;
using testing::LoopbackClient;
using testing::only;
using testing::WatchClient;

Side other(Side p) {
    return p == Side::Red ? Side::Blue : Side::Red;
}

Seat seatOf(Side p) {
    return p == Side::Red ? Seat::RedOnly : Seat::BlueOnly;
}

Element tankOf(Side p) {
    return p == Side::Red ? Element::RedTank : Element::BlueTank;
}

// A pass: the target stands at its place facing `targetAngle`, the shooter
// drives to its own and fires; `moveTicks` > 0: the target drives forward
// for that many ticks from the moment the shell leaves.
struct Pass {
    const char* name;
    Side shooter;
    int angle, x, y;
    bool acrossFirst; // the shooter's way there, clear of the target
    int targetX, targetY, targetAngle;
    bool targetAcrossFirst;
    int moveTicks;
    int before; // hits in 30-pixel steps
};

void PrintTo(const Pass& c, std::ostream* os) {
    *os << c.name;
}

// What one play of a pass gave.
struct Played {
    int hits = 0;
    std::vector<PositionReport> shell; // the shooter's shell lines from the launch on
    int hitLine = -1;                  // index in `shell` of the line the score rose on
};

class StreamDuel : public ::testing::Test {
protected:
    Played play(const Pass& c, bool follow);

    // Sends what the driver sent since `from` over its connection and waits
    // until the server has applied it.
    void send(LoopbackClient& client, const DuelDriver& d, std::size_t& from) {
        if (from == d.sent.size())
            return;
        std::string bytes;
        for (std::size_t i = from; i < d.sent.size(); ++i)
            bytes += formatReport(d.sent[i], u'.');
        sent_ += d.sent.size() - from;
        from = d.sent.size();
        client.send(bytes);
        EXPECT_TRUE(testing::waitUntil([&] { return applied_.load() == sent_; }));
    }

    // Reads the stream until it shows the side's tank where `tank` stands;
    // the place the stream gave.
    TankPlace streamShows(Side side, const SideState& tank) {
        auto shown = [&] {
            const ElementState e = seen_.peek()[tankOf(side)];
            return e.x == tank.x && e.y == tank.y && e.angle == tank.angle;
        };
        while (!shown()) {
            const std::optional<std::string> block = watcher_.nextBlock();
            if (!block) {
                ADD_FAILURE() << "the stream ended";
                break;
            }
            EXPECT_TRUE(reader_.take(*block, [&](const WatchBlock& b, std::string_view) { applyWatchBlock(seen_, b); }))
                << reader_.error();
        }
        const ElementState e = seen_.peek()[tankOf(side)];
        return {e.x, e.y, e.angle};
    }

    std::int32_t score(Side p) {
        const SceneSnapshot s = scene_.peek();
        return p == Side::Red ? s.red : s.blue;
    }

    SceneModel scene_; // the server's
    std::atomic<std::size_t> applied_{0};
    std::size_t sent_ = 0;
    const LineObserver countApplied_ = [this](const LineSeen&) { ++applied_; };
    testing::EphemeralListener listener_{
        [this](ConnectionContext& context) { applyNextBatch(context, TFormatSettings{u'.'}, scene_, &countApplied_); }};
    WatchStream stream_{scene_, 0};
    // The stream as the client reads it.
    WatchClient watcher_{stream_.port()};
    WatchReader reader_;
    SceneModel seen_;
};

Played StreamDuel::play(const Pass& c, bool follow) {
    const Side target = other(c.shooter);
    DuelDriver shooter(seatOf(c.shooter)), mover(seatOf(target));
    LoopbackClient shooterLink(listener_.port()), targetLink(listener_.port());
    EXPECT_TRUE(shooterLink.connected() && targetLink.connected());
    std::size_t shooterFrom = 0, targetFrom = 0;
    auto learn = [&] {
        if (follow)
            shooter.game.setOpponent(streamShows(target, mover.game.side(target)));
    };

    mover.driveTo(target, c.targetX, c.targetY, c.targetAcrossFirst, c.targetAngle);
    send(targetLink, mover, targetFrom);
    learn();
    shooter.driveTo(c.shooter, c.x, c.y, c.acrossFirst, c.angle);
    send(shooterLink, shooter, shooterFrom);
    EXPECT_EQ(shooter.game.knowsOpponent(), follow);

    Played played;
    const std::int32_t before = score(c.shooter);
    shooter.game.press(c.shooter, Control::Fire);
    shooter.game.release(c.shooter, Control::Fire);
    if (c.moveTicks > 0)
        mover.game.press(target, Control::Forward);
    for (int tick = 0; tick < DuelDriver::kMaxFlightTicks && shooter.game.side(c.shooter).shellFlying; ++tick) {
        if (tick == c.moveTicks)
            mover.game.release(target, Control::Forward);
        // The target first, as the server shows it before the shooter's
        // tick, as hot seat moves tanks before shells.
        if (!mover.tick().empty()) {
            send(targetLink, mover, targetFrom);
            learn();
        }
        const std::vector<PositionReport> lines = only(shooter.tick(), c.shooter, GameObject::Shell);
        send(shooterLink, shooter, shooterFrom);
        played.shell.insert(played.shell.end(), lines.begin(), lines.end());
        if (played.hitLine < 0 && score(c.shooter) != before)
            played.hitLine = int(played.shell.size()) - 1;
    }
    EXPECT_FALSE(shooter.game.side(c.shooter).shellFlying);
    shooterLink.shutdownWrite();
    targetLink.shutdownWrite();
    EXPECT_TRUE(shooterLink.waitForServerClose());
    EXPECT_TRUE(targetLink.waitForServerClose());
    played.hits = score(c.shooter) - before;
    EXPECT_EQ(score(target), 0);
    return played;
}

class StreamPasses : public StreamDuel, public ::testing::WithParamInterface<Pass> {};

TEST_P(StreamPasses, FollowingTheStreamEachPassScoresExactlyOnce) {
    const Pass c = GetParam();
    const Played steps = play(c, false);
    const Played exact = play(c, true);
    std::cout << "[  figures ] " << c.name << ": 30-pixel steps " << steps.hits << " hit(s) in " << steps.shell.size()
              << " shell lines; with the stream " << exact.hits << " in " << exact.shell.size() << '\n';
    EXPECT_EQ(steps.hits, c.before) << "in 30-pixel steps";
    EXPECT_EQ(exact.hits, 1) << "with the stream";
    // The shell ends on its hit: the line that scored is the last before the parking line.
    ASSERT_GE(exact.shell.size(), 2u);
    EXPECT_EQ(exact.hitLine, int(exact.shell.size()) - 2);
    EXPECT_EQ(exact.shell.back(),
              (PositionReport{c.shooter, GameObject::Shell, DuelGame::kParkedX, DuelGame::kParkedY, double(c.angle)}));
}

// The target at (170, 260), the middle of the field, unless said otherwise;
// an offset in a name is how far the shell's line passes from the middle of
// the target's box (px). In 30-pixel steps a pass scores only when one of its
// places happens to fall inside the box: rightThroughTheMiddle's does, but
// fired from 14 px further back its places fall on the box's edges; the
// passes that scored in steps score there by such luck.
INSTANTIATE_TEST_SUITE_P(Passes, StreamPasses,
                         ::testing::Values(
                             // Along an axis.
                             Pass{"rightThroughTheMiddle", Side::Red, 90, 40, 266, true, 170, 260, 0, false, 0, 1},
                             Pass{"rightOnTheEdges", Side::Red, 90, 26, 266, true, 170, 260, 0, false, 0, 0},
                             Pass{"leftOffset12", Side::Blue, 270, 294, 280, true, 170, 260, 0, true, 0, 0},
                             Pass{"downOffset12", Side::Blue, 180, 188, 148, true, 170, 260, 0, true, 0, 0},
                             // Diagonal.
                             Pass{"at45", Side::Red, 45, 80, 350, false, 170, 260, 0, false, 0, 0},
                             Pass{"at117", Side::Blue, 117, 28, 190, false, 170, 260, 0, true, 0, 0},
                             Pass{"at201", Side::Red, 201, 236, 150, true, 170, 260, 0, false, 0, 0},
                             Pass{"at225", Side::Red, 225, 270, 184, true, 170, 260, 0, false, 0, 0},
                             Pass{"at258", Side::Blue, 258, 324, 226, true, 170, 260, 0, true, 0, 0},
                             Pass{"at342", Side::Red, 342, 224, 416, false, 170, 260, 0, false, 0, 0},
                             // The drawn shell clips only a corner of the box.
                             Pass{"at30ClipsACorner", Side::Red, 30, 84, 386, false, 170, 260, 0, false, 0, 1},
                             Pass{"at45ClipsACorner", Side::Red, 45, 90, 376, false, 170, 260, 0, false, 0, 0},
                             Pass{"at135ClipsACorner", Side::Blue, 135, 94, 158, false, 170, 260, 0, true, 0, 0},
                             Pass{"at315ClipsACorner", Side::Blue, 315, 284, 350, false, 170, 260, 0, true, 0, 0},
                             // The target drives down across the shell's line while it flies.
                             Pass{"targetCrossesAhead", Side::Red, 90, 40, 266, true, 200, 230, 180, false, 200, 1},
                             Pass{"targetCrossesOntoTheLastPlace", Side::Red, 90, 40, 266, true, 182, 200, 180, false,
                                  200, 0},
                             // The target drives a few pixels into the line, then stands.
                             Pass{"targetStepsIntoTheLine", Side::Blue, 270, 310, 268, true, 150, 238, 180, true, 6, 1},
                             // The target drives away along the shell's line for 20 ticks; the shell catches it.
                             Pass{"targetDrivesAway", Side::Red, 90, 40, 266, true, 204, 260, 90, false, 20, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tankduel
