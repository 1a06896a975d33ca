// The play window against the computer: the computer drives its side of a
// hot-seat game exactly as the Qt-free player does from the same seed, the
// person the other side on either set of keys, N does nothing, and the
// window names the opponent and its level.

#include "src/client/sim/computer_player.h"
#include "tests/play/play_fixture.h"

namespace tankduel::testing {
namespace {

class PlayComputer : public PlayFixture {
protected:
    void openAgainst(Side computer, Level level, std::uint32_t seed) {
        open(computer == Side::Red ? Seat::BlueOnly : Seat::RedOnly, KeyReading::ByKey,
             [=](PlayWindow& w) { w.playAgainst(computer, level, seed); });
    }
};

// The computer's lines from the game alone, no key of the person held.
std::vector<PositionReport> computerAlone(Side computer, Level level, std::uint32_t seed, int ticks) {
    DuelGame game(Seat::HotSeat);
    ComputerPlayer player(computer, rulesOf(level), seed, game);
    std::vector<PositionReport> all, lines;
    for (int i = 0; i < ticks; ++i) {
        player.act(game);
        lines.clear();
        game.tick(lines);
        player.saw(game, lines);
        all.insert(all.end(), lines.begin(), lines.end());
    }
    return all;
}

TEST_F(PlayComputer, TheWindowPlaysTheComputersMatchAndNamesIt) {
    const struct {
        Side computer;
        Level level;
        const char* title;
        const char* opponent;
    } cases[] = {
        {Side::Blue, Level::Hard, "tankduel play: red against the computer, hard", "Blue: the computer, level hard"},
        {Side::Red, Level::Easy, "tankduel play: blue against the computer, easy", "Red: the computer, level easy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        openAgainst(c.computer, c.level, 5);
        EXPECT_EQ(greeting.size(), 2u) << "both tanks: this client drives both";
        EXPECT_EQ(window->windowTitle().toStdString(), c.title);
        EXPECT_EQ(window->opponentText().toStdString().rfind(c.opponent, 0), 0u)
            << window->opponentText().toStdString();
        EXPECT_TRUE(window->hitRuleText().isEmpty()) << "shells fly exactly";
        EXPECT_EQ(window->keysText().indexOf(QStringLiteral("N:")), -1) << "no new round";
        EXPECT_FALSE(window->sideText(c.computer).isEmpty());
        EXPECT_FALSE(window->sideText(opponent(c.computer)).isEmpty());
        const std::vector<PositionReport> sent = tick(300);
        EXPECT_EQ(sent, computerAlone(c.computer, c.level, 5, 300));
        EXPECT_FALSE(sent.empty());
    }
}

TEST_F(PlayComputer, ThePersonDrivesTheOtherSideWithEitherSetOfKeysAndNDoesNothing) {
    openAgainst(Side::Blue, Level::Normal, 1);
    for (int key : {Qt::Key_W, Qt::Key_Up}) {
        const SideState before = window->game().side(Side::Red);
        press(key);
        const std::vector<PositionReport> lines = tick(5);
        release(key);
        EXPECT_EQ(window->game().side(Side::Red).y, before.y - 10) << key;
        for (const PositionReport& line : lines)
            EXPECT_FALSE(isTank(line, Side::Red) && line.x != before.x) << line;
    }
    const SideState red = window->game().side(Side::Red);
    tap(Qt::Key_N);
    const std::vector<PositionReport> lines = tick();
    EXPECT_EQ(window->game().side(Side::Red).y, red.y) << "no new round: red stays";
    for (const PositionReport& line : lines)
        EXPECT_FALSE(isTank(line, Side::Red)) << line;
}

} // namespace
} // namespace tankduel::testing
