// The texts of check's and listen's verdicts on each line.

#include "src/ingest/line_check.h"

#include <gtest/gtest.h>

#include <limits>

namespace tankduel {
namespace {

// Infinity checks how a non-finite coordinate is written.
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(LineVerdictText, AppliedAndIgnoredLines) {
    // With no hit, the text stops after the angle and no score follows.
    EXPECT_EQ(appliedText(Element::RedTank, {108, 60, 90}, 90, false, 0), "red tank to (108, 60), angle 90");
    EXPECT_EQ(appliedText(Element::BlueShell, {290, 140, 0}, 0, true, 1),
              "blue shell to (290, 140), angle 0: hit, blue 1");
    // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    EXPECT_EQ(appliedText(Element::RedShell, {309.5f, 157.5f, -45.75f}, -45.75f, true, -2147483647 - 1),
              "red shell to (309.5, 157.5), angle -45.75: hit, red -2147483648");
    // Shows the number formats: infinity as "inf", negative zero keeping its sign as "-0", and
    // 1e20 in exponent form "1e+20".
    EXPECT_EQ(appliedText(Element::BlueTank, {kInf, -0.0f, 1e20f}, 1e20f, false, 0),
              "blue tank to (inf, -0), angle 1e+20");
    // The scene kept its angle: the one held is shown, then the one read.
    EXPECT_EQ(appliedText(Element::BlueShell, {290, 140, 90}, 90.00009f, true, 2),
              "blue shell to (290, 140), angle 90 (kept: 90.00009 is within 0.0001): hit, blue 2");
    // A read angle of -0 is still reported as kept, even though it equals the held 0 in value.
    EXPECT_EQ(appliedText(Element::RedTank, {8, 128, 0}, -0.0f, false, 0),
              "red tank to (8, 128), angle 0 (kept: -0 is within 0.0001)");
    EXPECT_EQ(ignoredText(""), "ignored: empty line");
    EXPECT_EQ(ignoredText("AB"), "ignored: starts 'AB', not 10, 11, 20 or 21");
    EXPECT_EQ(ignoredText("3"), "ignored: starts '3', not 10, 11, 20 or 21");
    // A leading space means the line starts " 1", not a known prefix. Only the first two bytes are
    // shown.
    EXPECT_EQ(ignoredText(" 105 60;90"), "ignored: starts ' 1', not 10, 11, 20 or 21");
    // The literal is split so that the hex escape \xBF does not swallow the following digit "1".
    // Bytes outside printable ASCII are shown as \x escapes.
    EXPECT_EQ(ignoredText("\xEF\xBB\xBF"
                          "108 60;90"),
              "ignored: starts '\\xEF\\xBB', not 10, 11, 20 or 21");
    EXPECT_EQ(closesText("over 16384 bytes"), "closes the connection: over 16384 bytes");
    EXPECT_EQ(incompleteLineText(), "end: incomplete last line, never applied");
}

} // namespace
} // namespace tankduel
