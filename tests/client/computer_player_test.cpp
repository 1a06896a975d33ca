// The computer opponent, played through the duel's rules and scored by the
// server's own scene: it keeps every rule a person's keys are held to, it
// scores on a standing tank sooner the higher its level, the levels beat
// each other in order over seeded matches, and a sharper player that dodges
// and leads beats the hard level.

#include "src/client/sim/simulation.h"
#include "src/window/scene/design_geometry.h"
#include "tests/client/computer_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace tankduel {
namespace {

using testing::ComputerMatch;

constexpr int kFirstTo = 5;
// A match's hang guard in ticks: 20 minutes of play.
constexpr int kMatchTicks = 20 * 60 * simulation::kTicksPerSecond;

int index(Side side) {
    return side == Side::Red ? 0 : 1;
}

// What the lines of one side's tank and shell may do from tick to tick.
class RuleCheck {
public:
    explicit RuleCheck(Side side, const DuelGame& game) : side_(side), last_(game.side(side)) {}

    void afterTick(const ComputerMatch& m, long tick) {
        for (const PositionReport& line : m.lines) {
            EXPECT_TRUE(line.x == std::floor(line.x) && line.y == std::floor(line.y) &&
                        line.angle == std::floor(line.angle))
                << "a fraction in a line at tick " << tick;
            if (line.side == side_ && line.object == GameObject::Shell && line.x == DuelGame::kParkedX &&
                line.y == DuelGame::kParkedY)
                ++parked_;
        }
        const SideState now = m.game.side(side_);
        EXPECT_LE(now.shots - parked_, 1) << "two shells out at tick " << tick;
        EXPECT_LE(std::abs(now.x - last_.x), 2) << "tick " << tick;
        EXPECT_LE(std::abs(now.y - last_.y), 2) << "tick " << tick;
        EXPECT_TRUE(now.x >= simulation::kFieldLeft && now.x + design::kTankSize <= simulation::kFieldRight &&
                    now.y >= simulation::kFieldTop && now.y + design::kTankSize <= simulation::kFieldBottom)
            << "off the field at tick " << tick << ": " << now.x << ", " << now.y;
        checkTurn(now.angle, m.turnHeld[index(side_)], tick);
        last_ = now;
    }

private:
    void checkTurn(int angle, bool held, long tick) {
        const int turn = ((angle - last_.angle) % 360 + 540) % 360 - 180;
        EXPECT_LE(std::abs(turn), 3) << "tick " << tick;
        EXPECT_EQ(angle % 3, 0) << "tick " << tick;
        heldSinceMark_ = heldSinceMark_ && held;
        if (turn == 0)
            return;
        const int way = turn > 0 ? 1 : -1;
        // A held turn stops at a mark: only a key let go and pressed again
        // goes on the same way sooner.
        if (markTick_ >= 0 && way == markWay_ && heldSinceMark_) {
            EXPECT_GT(tick - markTick_, DuelGame::kAimPauseTicks) << "no stop at " << last_.angle << ", tick " << tick;
        }
        markTick_ = angle % DuelGame::kAimMark == 0 ? tick : -1;
        markWay_ = way;
        heldSinceMark_ = true;
    }

    Side side_;
    SideState last_;
    int parked_ = 0;
    long markTick_ = -1;
    int markWay_ = 0;
    bool heldSinceMark_ = false;
};

TEST(ComputerPlayer, KeepsEveryRuleOverAHundredSeeds) {
    constexpr int kSeeds = 100, kTicks = 30 * simulation::kTicksPerSecond;
    const auto all = levels();
    long hits = 0, shots = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        ComputerMatch m;
        m.computer(Side::Red, all[seed % 3], seed);
        m.computer(Side::Blue, all[(seed / 3) % 3], seed + 1000);
        RuleCheck red(Side::Red, m.game), blue(Side::Blue, m.game);
        for (int t = 1; t <= kTicks && !::testing::Test::HasFailure(); ++t) {
            hits += m.tick();
            red.afterTick(m, t);
            blue.afterTick(m, t);
        }
        ASSERT_FALSE(::testing::Test::HasFailure());
        shots += m.game.side(Side::Red).shots + m.game.side(Side::Blue).shots;
    }
    std::cout << "[  figures ] " << kSeeds << " seeded duels of " << kTicks
              << " ticks, every pairing of levels: " << shots << " shots, " << hits << " hits, no rule broken\n";
}

// The same seed and the same keys of the person give the same match, line
// for line; another seed another one.
TEST(ComputerPlayer, AMatchIsTheSeedAndThePersonsKeys) {
    auto play = [](std::uint32_t seed) {
        ComputerMatch m;
        m.computer(Side::Blue, rulesOf(Level::Normal), seed);
        // The person: a quarter turn right, then drive and fire now and then.
        m.script(Side::Red, [&m](DuelGame& game) {
            const long t = m.ticks;
            if (t == 0)
                game.press(Side::Red, Control::TurnRight);
            if (t == 38)
                game.release(Side::Red, Control::TurnRight);
            (t % 90 < 30 ? game.press(Side::Red, Control::Forward) : game.release(Side::Red, Control::Forward));
            (t % 50 == 0 ? game.press(Side::Red, Control::Fire) : game.release(Side::Red, Control::Fire));
        });
        std::vector<PositionReport> all;
        for (int t = 0; t < 1200; ++t) {
            m.tick();
            all.insert(all.end(), m.lines.begin(), m.lines.end());
        }
        return all;
    };
    const std::vector<PositionReport> first = play(7);
    EXPECT_EQ(play(7), first);
    EXPECT_NE(play(8), first);
}

int median(std::vector<long> values) {
    std::sort(values.begin(), values.end());
    return int(values[values.size() / 2]);
}

// Red, the computer, shoots at blue standing at its start place.
TEST(ComputerPlayer, ScoresOnAStandingTankSoonerTheHigherItsLevel) {
    constexpr int kSeeds = 21;
    constexpr int kBound = 60 * simulation::kTicksPerSecond; // a minute
    std::vector<int> medians;
    for (const LevelRules& rules : levels()) {
        std::vector<long> ticks;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            ComputerMatch m;
            m.computer(Side::Red, rules, seed);
            m.playTo(1, kBound);
            EXPECT_EQ(m.score(Side::Red), 1) << rules.name << ", seed " << seed;
            EXPECT_EQ(m.score(Side::Blue), 0);
            ticks.push_back(m.ticks);
        }
        medians.push_back(median(ticks));
        std::cout << "[  figures ] " << rules.name << " against a standing tank, " << kSeeds
                  << " seeds: first hit after " << *std::min_element(ticks.begin(), ticks.end()) << " to "
                  << *std::max_element(ticks.begin(), ticks.end()) << " ticks, median " << medians.back() << '\n';
    }
    EXPECT_GT(medians[0], medians[1]) << "easy slower than normal";
    EXPECT_GT(medians[1], medians[2]) << "normal slower than hard";
}

struct Pairing {
    const char* name;
    LevelRules first, second;
    int firstWinsAtLeast; // of kMatches
};

constexpr int kMatches = 20;

// First to kFirstTo, the first player red in even seeds and blue in odd ones.
struct Tally {
    int firstWins = 0, secondWins = 0, unfinished = 0;
    long ticks = 0;
};

Tally playMatches(const Pairing& p) {
    Tally tally;
    for (int seed = 1; seed <= kMatches; ++seed) {
        const Side firstSide = seed % 2 == 0 ? Side::Red : Side::Blue;
        ComputerMatch m;
        m.computer(firstSide, p.first, 2 * seed);
        m.computer(opponent(firstSide), p.second, 2 * seed + 1);
        const std::optional<Side> winner = m.playTo(kFirstTo, kMatchTicks);
        tally.ticks += m.ticks;
        if (!winner)
            ++tally.unfinished;
        else if (*winner == firstSide)
            ++tally.firstWins;
        else
            ++tally.secondWins;
    }
    return tally;
}

LevelRules level(Level l) {
    return rulesOf(l);
}

// A sharper player than any level: the computer's own dodging and leading,
// with a 4-tick reaction (the scripted player) and no aim error.
const LevelRules kSharp{.name = "sharp", .delayTicks = 4, .aimErrorDegrees = 0, .leads = true, .dodges = true};

TEST(ComputerPlayer, TwentySeededMatchesPerPairing) {
    const Pairing pairings[] = {
        {"hard v easy", level(Level::Hard), level(Level::Easy), 16},
        {"normal v easy", level(Level::Normal), level(Level::Easy), 14},
        {"hard v normal", level(Level::Hard), level(Level::Normal), 11}, // more often than not
        // A scripted player that dodges and leads its shots: hard can be beaten.
        {"sharp v hard", kSharp, level(Level::Hard), 15},
    };
    for (const Pairing& p : pairings) {
        const Tally t = playMatches(p);
        std::cout << "[  figures ] " << p.name << ", first to " << kFirstTo << ", " << kMatches
                  << " seeded matches: " << t.firstWins << " - " << t.secondWins << ", " << t.unfinished
                  << " unfinished, " << t.ticks / kMatches << " ticks a match on average\n";
        EXPECT_GE(t.firstWins, p.firstWinsAtLeast) << p.name;
        EXPECT_EQ(t.unfinished, 0) << p.name;
    }
}

} // namespace
} // namespace tankduel
