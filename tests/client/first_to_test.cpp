// First to N: a match ends when a side's score reaches N, with that side the
// winner and the score of that moment, and stays over until the scores are
// back to 0 : 0; N = 0 never ends.

#include "src/client/sim/first_to.h"

#include <gtest/gtest.h>

namespace tankduel {
namespace {

TEST(FirstTo, ATableOfScoresTakenInTurn) {
    using enum FirstTo::Change;
    struct Step {
        int red, blue;
        FirstTo::Change change;
        std::optional<Side> winner;
    };
    const Step steps[] = {
        {0, 0, None, std::nullopt},     {1, 0, None, std::nullopt}, {4, 4, None, std::nullopt},
        {5, 3, Won, Side::Red},         {6, 3, None, Side::Red}, // more hits change nothing
        {2, 0, None, Side::Red},                                 // a count that fell is no new match
        {0, 0, NewMatch, std::nullopt}, {0, 0, None, std::nullopt}, {3, 5, Won, Side::Blue},
        {0, 0, NewMatch, std::nullopt}, {7, 9, Won, Side::Blue}, // a stream that joins a match already won
        {0, 0, NewMatch, std::nullopt}, {5, 5, Won, Side::Red},  // both at once: red, the first side
    };
    FirstTo judge(5);
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(judge.take(step.red, step.blue), step.change);
        EXPECT_EQ(judge.winner(), step.winner);
        EXPECT_EQ(judge.over(), step.winner.has_value());
    }
}

TEST(FirstTo, KeepsTheScoreOfTheMomentItWasWon) {
    FirstTo judge(3);
    judge.take(1, 3);
    judge.take(2, 4);
    EXPECT_EQ(judge.finalScore(Side::Red), 1);
    EXPECT_EQ(judge.finalScore(Side::Blue), 3);
}

TEST(FirstTo, NoTargetNeverEnds) {
    FirstTo judge(0);
    for (int score : {0, 5, 1000, 2147483647})
        EXPECT_EQ(judge.take(score, score), FirstTo::Change::None);
    EXPECT_FALSE(judge.over());
}

} // namespace
} // namespace tankduel
