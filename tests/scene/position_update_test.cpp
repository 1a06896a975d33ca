// Applying received lines to the scene: which element moves, what a failing
// number text leaves behind, and when a shell scores.

#include "src/feed/errors.h"
#include "src/window/scene/position_update.h"
#include "tests/support/server_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace tankduel;

namespace {

// One line read and applied, as the window's handler does with a batch of one.
void applyPositionLine(SceneModel& scene, std::string_view line, const TFormatSettings& settings) {
    tankduel::testing::applyLines(scene, {line}, settings);
}

class ApplyLineTest : public ::testing::Test {
protected:
    // Applies the line; true when it went through without a conversion failure.
    bool apply(const std::string& line) {
        try {
            applyPositionLine(scene, line, settings);
            return true;
        } catch (const EConvertError&) {
            return false;
        }
    }
    SceneSnapshot now() const { return scene.peek(); }
    ElementState element(Element id) const { return now()[id]; }

    TFormatSettings settings; // full stop
    SceneModel scene;
};

struct HitCase {
    const char* line;
    bool hit;
};

TEST_F(ApplyLineTest, RedShellAgainstTheBlueTankAtItsDesignPlace) {
    const HitCase cases[] = {
        {"11290 140;0", true},           // inside
        {"11280 140;0", false},          // left edge
        {"11281 140;0", true},           // the first whole x inside
        {"11309 140;0", true},           // the last whole x inside
        {"11310 140;0", false},          // right edge
        {"11290 128;0", false},          // top edge
        {"11290 129;0", true},           // the first whole y inside
        {"11290 157;0", true},           // the last whole y inside
        {"11290 158;0", false},          // bottom edge
        {"11281 129;0", true},           // the top-left whole place inside
        {"11309 157;0", true},           // the bottom-right whole place inside
        {"11275 140;0", false},          // the marker's box reaches in from the left, its corner not
        {"11290 120;0", false},          // the same from above
        {"11290 140;180", true},         // the marker's angle plays no part
        {"11309.5 157.5;0", true},       // inside, near the corner
        {"11309.99999999 140;0", false}, // stored as exactly 310
        {"1120 140;0", false},           // inside the red tank's own box
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SceneModel fresh;
        ASSERT_NO_THROW(applyPositionLine(fresh, c.line, settings));
        auto s = fresh.peek();
        EXPECT_EQ(s.label1, c.hit ? 1 : 0);
        EXPECT_EQ(s.label2, 0);
        EXPECT_TRUE(s[Element::RedShell].visible);
    }
}

TEST_F(ApplyLineTest, TheSameHittingLineScoresEveryTime) {
    ASSERT_TRUE(apply("11290 140;90"));
    ASSERT_TRUE(apply("11290 140;90"));
    EXPECT_EQ(now().label1, 2);
    EXPECT_EQ(now().red, 2);
}

TEST_F(ApplyLineTest, BlueShellAgainstTheRedTankAtItsDesignPlace) {
    const HitCase cases[] = {
        {"218 140;0", false},  // left edge
        {"219 140;0", true},   // the first whole x inside
        {"2137 140;0", true},  // the last whole x inside
        {"2138 140;0", false}, // right edge
        {"2120 128;0", false}, // top edge
        {"2120 129;0", true},  // the first whole y inside
        {"2120 157;0", true},  // the last whole y inside
        {"2120 158;0", false}, // bottom edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SceneModel fresh;
        ASSERT_NO_THROW(applyPositionLine(fresh, c.line, settings));
        EXPECT_EQ(fresh.peek().label2, c.hit ? 1 : 0);
        EXPECT_EQ(fresh.peek().label1, 0);
    }
}

TEST_F(ApplyLineTest, BlueShellScoresOnTheRedTankOnly) {
    ASSERT_TRUE(apply("2120 140;0"));
    auto s = now();
    EXPECT_EQ(s.label2, 1);
    EXPECT_EQ(s.label1, 0);
    EXPECT_EQ(now().blue, 1);
    EXPECT_EQ(now().red, 0);
}

TEST_F(ApplyLineTest, ShellTestsAgainstWhereTheLastTankUpdatePutTheTank) {
    ASSERT_TRUE(apply("20100 100;45"));
    ASSERT_TRUE(apply("11290 140;0"));
    EXPECT_EQ(now().label1, 0);
    ASSERT_TRUE(apply("11110 110;0"));
    EXPECT_EQ(now().label1, 1);
}

// Only shell lines are tested: a tank that drives onto a resting shell does
// not score, the shell's next line does. The tank's box is its unturned one:
// turned by 45 degrees the picture leaves that corner, the box does not.
TEST_F(ApplyLineTest, OnlyAShellLineScores) {
    ASSERT_TRUE(apply("11141 129;0"));
    ASSERT_TRUE(apply("20140 128;0")); // the marker's corner now lies inside
    ASSERT_TRUE(apply("20140 128;45"));
    EXPECT_EQ(now().red, 0);
    ASSERT_TRUE(apply("11141 129;0"));
    EXPECT_EQ(now().red, 1);
}

// Nothing limits where a line puts an element or how far it moves it from
// its last place: a tank may jump across the field, stand on the other tank
// or leave the window, and a shell needs no firing to score.
TEST_F(ApplyLineTest, NoSpeedOrPlaceIsEnforced) {
    const struct {
        const char* line;
        Element id;
        float x, y;
    } jumps[] = {
        {"10330 450;0", Element::RedTank, 330, 450},     {"10280 128;0", Element::RedTank, 280, 128},
        {"10-500 2000;0", Element::RedTank, -500, 2000}, {"21-3 -7;0", Element::BlueShell, -3, -7},
        {"108 128;0", Element::RedTank, 8, 128},
    };
    for (const auto& jump : jumps) {
        SCOPED_TRACE(jump.line);
        ASSERT_TRUE(apply(jump.line));
        EXPECT_EQ(element(jump.id).x, jump.x);
        EXPECT_EQ(element(jump.id).y, jump.y);
    }
    ASSERT_TRUE(apply("2120 140;0"));
    EXPECT_EQ(now().blue, 1);
}

TEST_F(ApplyLineTest, EveryLineIsShownButOnlyTheFourPairsAct) {
    const char* ignored[] = {"", "1", "12290 140;0", "30+250 140;90", " 105 60;90", "1O+250 140;90", "0011"};
    for (const char* line : ignored) {
        SCOPED_TRACE(line);
        SceneModel fresh;
        ASSERT_NO_THROW(applyPositionLine(fresh, line, settings));
        auto s = fresh.peek();
        EXPECT_EQ(s.edit1, line);
        SceneModel design;
        for (int i = 0; i < kElementCount; ++i) {
            EXPECT_EQ(s.elements[i].x, design.peek().elements[i].x);
            EXPECT_EQ(s.elements[i].visible, design.peek().elements[i].visible);
        }
    }
}

struct PartialCase {
    const char* line;
    float x, y, angle; // expected afterwards
    bool visible;
};

TEST_F(ApplyLineTest, FailingTextKeepsWhatWasStoredBeforeIt) {
    // The red shell starts hidden at (248, 184), angle 0; every line would hit.
    const PartialCase cases[] = {
        {"11290x 140;0", 248, 184, 0, false}, {"11290 140x;0", 290, 184, 0, false},
        {"11290 140;0x", 290, 140, 0, false}, {"11290 140;\t0", 290, 140, 0, false},
        {"10", 248, 184, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SceneModel fresh;
        EXPECT_THROW(applyPositionLine(fresh, c.line, settings), EConvertError);
        auto s = fresh.peek();
        const auto& shell = s[Element::RedShell];
        EXPECT_EQ(shell.x, c.x);
        EXPECT_EQ(shell.y, c.y);
        EXPECT_EQ(shell.angle, c.angle);
        EXPECT_EQ(shell.visible, c.visible);
        EXPECT_EQ(s.label1, 0);
        EXPECT_EQ(s.edit1, c.line);
    }
}

TEST_F(ApplyLineTest, FailureMessageNamesTheTextAsCut) {
    try {
        applyPositionLine(scene, "10", settings);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
    }
    try {
        applyPositionLine(scene, "10+250 140;90;5", settings);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'90;5' is not a valid floating point value");
    }
}

TEST_F(ApplyLineTest, StoredValuesAreThe32BitRoundingOfWhatWasSent) {
    ASSERT_TRUE(apply("101e2 -0;370"));
    auto tank = element(Element::RedTank);
    EXPECT_EQ(tank.x, 100.0f);
    EXPECT_EQ(tank.y, 0.0f);
    EXPECT_TRUE(std::signbit(tank.y));
    EXPECT_EQ(tank.angle, 370.0f);

    ASSERT_TRUE(apply("201e39 0.1;-45"));
    auto blue = element(Element::BlueTank);
    EXPECT_EQ(blue.x, std::numeric_limits<float>::infinity());
    EXPECT_EQ(blue.y, 0.1f);
    EXPECT_EQ(blue.angle, -45.0f);
}

TEST_F(ApplyLineTest, InfiniteCoordinatesNeverHit) {
    ASSERT_TRUE(apply("111e39 140;0"));
    ASSERT_TRUE(apply("20-1e39 128;0"));
    ASSERT_TRUE(apply("11290 140;0"));
    EXPECT_EQ(now().label1, 0);
}

TEST_F(ApplyLineTest, CounterWrapsFromTheLargestValueToTheSmallest) {
    scene.change().setCounters(std::numeric_limits<std::int32_t>::max(), 0);
    ASSERT_TRUE(apply("11290 140;0"));
    EXPECT_EQ(now().label1, std::numeric_limits<std::int32_t>::min());
}

TEST(ShellHitsTank, SumsAreNotRoundedTo32Bits) {
    // 33554436 + 30 rounds down to 33554464 in float, which would put a
    // marker standing there on the edge instead of inside the box.
    ElementState tank{33554436.0f, 0, 30, 30, 0, true};
    ElementState shell{33554464.0f, 1, 10, 15, 0, true};
    EXPECT_TRUE(shellHitsTank(shell, tank));
}

} // namespace
