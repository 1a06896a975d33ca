// Contact as drawn: a shell scores when its marker, drawn as the server
// draws it (the 10 by 15 ellipse at its reported corner, turned about its
// centre by the shell's angle), first touches the other tank's unturned box.
// One shell's flight at a time, against a tank where the client knows it;
// the referee is the server's scene with the tank where it really stands,
// taking the lines the flight sent.

#include "src/client/sim/duel_game.h"
#include "src/client/sim/marker_contact.h"
#include "src/client/sim/shell_flight.h"
#include "src/window/scene/design_geometry.h"
#include "tests/support/position_reports.h"
#include "tests/support/server_lines.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tankduel {
namespace {

ElementState tankAt(float x, float y) {
    return {x, y, design::kTankSize, design::kTankSize, 0, true};
}

struct MarkerCase {
    const char* name;
    double x, y, angle;
    float tankX, tankY;
    double margin;
    bool overlaps;
};

// The tank's box here is x 100 to 130, y 100 to 130.
TEST(MarkerContact, TheDrawnEllipseAgainstTheUnturnedBox) {
    const MarkerCase cases[] = {
        {"centre inside", 110, 110, 0, 100, 100, 0, true},
        {"right edge on the box's left edge", 90, 110, 0, 100, 100, 0, false},
        {"a pixel over the left edge", 91, 110, 0, 100, 100, 0, true},
        {"bottom on the box's top edge", 110, 85, 0, 100, 100, 0, false},
        {"half a pixel over the top edge", 110, 85.5, 0, 100, 100, 0, true},
        // Turned a quarter, the ellipse is 15 wide and 10 high about the
        // same centre: its bottom is 2.5 px above the unturned box's.
        {"turned: 15 wide, its bottom 2.5 above the box's top", 110, 87.5, 90, 100, 100, 0, false},
        {"turned: its bottom just over the top edge", 110, 87.6, 90, 100, 100, 0, true},
        {"turned: its right end over the left edge", 87.6, 110, 90, 100, 100, 0, true},
        {"turned: its right end on the left edge", 87.5, 110, 90, 100, 100, 0, false},
        // The unturned box's corner lies inside the tank's box, the drawn
        // ellipse does not reach it.
        {"its box's corner inside, the ellipse out", 129, 129, 0, 100, 100, 0, false},
        // Up and right of the box's top-right corner, the centre 6.4 px from
        // it along the diagonal: turned 45, the long axis (7.5) points at
        // the corner and reaches in; turned 315, the short one (5) does not.
        {"at 45, the long axis toward the corner", 129.5, 88, 45, 100, 100, 0, true},
        {"at 315, the short axis toward the corner", 129.5, 88, 315, 100, 100, 0, false},
        {"6 px off, with a 6 px margin: touching the margin's edge", 84, 110, 0, 100, 100, 6, false},
        {"5 px off, with a 6 px margin", 85, 110, 0, 100, 100, 6, true},
        {"turns reduce: 450 is 90", 110, 87.5, 450, 100, 100, 0, false},
        {"a tank at infinity", 110, 110, 0, std::numeric_limits<float>::infinity(), 100, 0, false},
    };
    for (const MarkerCase& c : cases)
        EXPECT_EQ(contact::markerOverlaps(c.x, c.y, c.angle, tankAt(c.tankX, c.tankY), c.margin), c.overlaps) << c.name;
}

TEST(MarkerContact, TheScoringCornerIsTheNearestWholePixelInsideTheShrunkBox) {
    const ElementState tank = tankAt(100, 100);
    EXPECT_EQ(contact::scoringCorner(110, 120, tank).x, 110);
    EXPECT_EQ(contact::scoringCorner(90, 80, tank).x, 101);
    EXPECT_EQ(contact::scoringCorner(90, 80, tank).y, 101);
    EXPECT_EQ(contact::scoringCorner(140, 140, tank).x, 129);
    EXPECT_EQ(contact::scoringCorner(90, 140, tank, 6).x, 107);
    EXPECT_EQ(contact::scoringCorner(90, 140, tank, 6).y, 123);
    // A box at a fraction: still strictly inside.
    const contact::Point p = contact::scoringCorner(0, 0, tankAt(100.5f, 99.25f));
    EXPECT_EQ(p.x, 101);
    EXPECT_EQ(p.y, 100);
}

// A shell fired from a gun at (gunX, gunY) turned `angle`, at a tank the
// client knows at (knownX, knownY) and that really stands at (tankX, tankY).
struct Pass {
    const char* name;
    int angle, gunX, gunY;
    float knownX, knownY;
    float tankX, tankY;
    int margin;
    int hits; // what the server scores
};

void PrintTo(const Pass& c, std::ostream* os) {
    *os << c.name;
}

class ShellContact : public ::testing::TestWithParam<Pass> {};

TEST_P(ShellContact, ScoresOnceWhereTheDrawnShellFirstTouchesTheTank) {
    const Pass c = GetParam();
    ShellFlight shell(Side::Red);
    const ShellFlight::Target target{tankAt(c.knownX, c.knownY), c.margin};
    std::vector<PositionReport> lines;
    shell.fire();
    for (int i = 0; i < 300 && shell.out(); ++i)
        shell.tick({c.gunX, c.gunY, c.angle}, &target, lines);
    ASSERT_FALSE(shell.out());
    ASSERT_GE(lines.size(), 2u);

    SceneModel server;
    testing::applyLines(server, {"20" + std::to_string(int(c.tankX)) + " " + std::to_string(int(c.tankY)) + ";0"});
    EXPECT_EQ(testing::applyReports(server, lines), c.hits);

    // The flight ends parked; a hit is its last line before that. No other
    // line comes near the known box, drawn or by its corner.
    EXPECT_EQ(lines.back(),
              (PositionReport{Side::Red, GameObject::Shell, DuelGame::kParkedX, DuelGame::kParkedY, double(c.angle)}));
    const std::size_t flown = lines.size() - 1 - (c.hits == 1 ? 1 : 0);
    for (std::size_t i = 0; i < flown; ++i) {
        SCOPED_TRACE(::testing::Message() << "line " << i << ": " << lines[i]);
        EXPECT_FALSE(contact::markerOverlaps(lines[i].x, lines[i].y, c.angle, target.tank, c.margin));
        EXPECT_FALSE(contact::cornerInside(lines[i].x, lines[i].y, target.tank, c.margin));
    }
    if (c.hits == 1) {
        EXPECT_TRUE(contact::cornerInside(lines[flown].x, lines[flown].y, target.tank, -c.margin))
            << "the hit " << lines[flown] << " lies " << c.margin << " px inside the known box";
    }
}

// At angle 0 the shell's corner flies up 11 px right of the gun's corner:
// the drawn shell covers x gunX + 11 to gunX + 21. At 90 it flies right, its
// corner 8 px below the gun's, drawn 10 high from gunY + 10.5 to gunY + 20.5.
INSTANTIATE_TEST_SUITE_P(Passes, ShellContact,
                         ::testing::Values(
                             // Edge grazes: the box runs x 170 to 200.
                             Pass{"upThroughTheMiddle", 0, 170, 300, 170, 100, 170, 100, 0, 1},
                             Pass{"upTouchingTheLeftEdge", 0, 149, 300, 170, 100, 170, 100, 0, 0},
                             Pass{"upOnePixelOverTheLeftEdge", 0, 150, 300, 170, 100, 170, 100, 0, 1},
                             Pass{"upMissingTheLeftEdgeByOnePixel", 0, 148, 300, 170, 100, 170, 100, 0, 0},
                             Pass{"upOnePixelOverTheRightEdge", 0, 188, 300, 170, 100, 170, 100, 0, 1},
                             Pass{"upTouchingTheRightEdge", 0, 189, 300, 170, 100, 170, 100, 0, 0},
                             Pass{"upMissingTheRightEdgeByOnePixel", 0, 190, 300, 170, 100, 170, 100, 0, 0},
                             // Turned: the box runs y 150 to 180; the unturned 15-high box would
                             // reach 5 px further.
                             Pass{"rightHalfAPixelOverTheTopEdge", 90, 0, 130, 200, 150, 200, 150, 0, 1},
                             Pass{"rightHalfAPixelShortOfTheTopEdge", 90, 0, 129, 200, 150, 200, 150, 0, 0},
                             Pass{"rightHalfAPixelOverTheBottomEdge", 90, 0, 169, 200, 150, 200, 150, 0, 1},
                             Pass{"rightHalfAPixelShortOfTheBottomEdge", 90, 0, 170, 200, 150, 200, 150, 0, 0},
                             Pass{"leftOneAndAHalfPixelsOverTheBottomEdge", 270, 360, 169, 200, 150, 200, 150, 0, 1},
                             // Corner clips at 45 degrees, the box at x 260 to 290, y 100 to 130:
                             // past its top-left corner and its bottom-right one, the pixel where
                             // the drawn shell still touches and the first where it passes by.
                             Pass{"at45ClipsTheTopLeftCorner", 45, 23, 300, 260, 100, 260, 100, 0, 1},
                             Pass{"at45PassesTheTopLeftCorner", 45, 22, 300, 260, 100, 260, 100, 0, 0},
                             Pass{"at45ClipsTheBottomRightCorner", 45, 95, 300, 260, 100, 260, 100, 0, 1},
                             Pass{"at45PassesTheBottomRightCorner", 45, 96, 300, 260, 100, 260, 100, 0, 0},
                             // The 6 px margin of a picture a few ticks old: the tank stands up to
                             // 6 px off where it is known. A touched picture scores once on it,
                             // a missed one never scores, however the tank stands.
                             Pass{"marginThroughTheMiddleTheTank6Left", 0, 170, 300, 170, 100, 164, 100, 6, 1},
                             Pass{"marginGrazingThePictureTheTank6Away", 0, 150, 300, 170, 100, 176, 94, 6, 1},
                             Pass{"marginGrazingThePictureTheTank6Toward", 0, 150, 300, 170, 100, 164, 106, 6, 1},
                             Pass{"marginMissingThePictureByOnePixelTheTank6Toward", 0, 148, 300, 170, 100, 164, 100, 6,
                                  0},
                             Pass{"marginTurnedMissingThePictureTheTank6Toward", 90, 0, 129, 200, 150, 200, 144, 6, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tankduel
