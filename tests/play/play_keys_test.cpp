// Keys pressed and released on the control window drive the game, and each
// tick's lines reach the server in order: drive, turn, fire, both players at
// once, the field's edges, the two tanks kept apart, a lost focus letting go
// of every key, auto-repeat ignored.

#include "src/window/scene/design_geometry.h"
#include "tests/play/play_fixture.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>

namespace tankduel::testing {
namespace {

constexpr int kFieldRight = design::kClientWidth - int(design::kTankSize);   // largest x of a tank
constexpr int kFieldBottom = design::kClientHeight - int(design::kTankSize); // largest y of a tank

const char* nameOf(Side side) {
    return side == Side::Red ? "red" : "blue";
}

void expectInField(const std::vector<Sent>& lines) {
    for (const Sent& line : lines) {
        if (line.object != GameObject::Tank)
            continue;
        EXPECT_GE(line.x, 0) << line;
        EXPECT_LE(line.x, kFieldRight) << line;
        EXPECT_GE(line.y, design::kFieldTop) << line;
        EXPECT_LE(line.y, kFieldBottom) << line;
    }
}

// The largest distance a tank line moved from the one before it (or from `x`, `y`).
int largestStep(const std::vector<Sent>& tankLines, int x, int y) {
    int largest = 0;
    for (const Sent& line : tankLines) {
        largest = std::max({largest, std::abs(line.x - x), std::abs(line.y - y)});
        x = line.x;
        y = line.y;
    }
    return largest;
}

using PlayKeys = PlayFixture;

TEST_F(PlayKeys, EveryConnectionStartsWithTheTanksItDrivesAtTheirDesignPlaces) {
    struct Case {
        Seat seat;
        std::vector<std::string> greeting;
    };
    const Case cases[] = {
        {Seat::HotSeat, {"108 128;0", "20280 128;0"}},
        {Seat::RedOnly, {"108 128;0"}},
        {Seat::BlueOnly, {"20280 128;0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.seat));
        open(c.seat);
        std::vector<std::string> texts;
        for (const Sent& line : greeting)
            texts.push_back(line.text);
        EXPECT_EQ(texts, c.greeting);
        EXPECT_TRUE(tick(3).empty()) << "lines with no key held";
    }
}

TEST_F(PlayKeys, DriveKeysMoveTheirTankAlongTheGunWhileHeld) {
    open();
    struct Case {
        int key;
        const char* name;
        Side side;
        int dy; // at angle 0 the gun points up: forward is up the screen
    };
    const Case cases[] = {
        {Qt::Key_W, "W", Side::Red, -1},
        {Qt::Key_S, "S", Side::Red, +1},
        {Qt::Key_Up, "Up", Side::Blue, -1},
        {Qt::Key_Down, "Down", Side::Blue, +1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SideState before = window->game().side(c.side);
        press(c.key);
        int y = before.y;
        for (int i = 0; i < 5; ++i) {
            const std::vector<Sent> lines = tick();
            ASSERT_EQ(lines.size(), 1u) << "one line a tick while the key is held";
            EXPECT_TRUE(lines[0].isTank(c.side)) << lines[0];
            EXPECT_EQ(lines[0].x, before.x) << lines[0];
            EXPECT_EQ(lines[0].angle, 0) << lines[0];
            EXPECT_GT((lines[0].y - y) * c.dy, 0) << lines[0] << " after y " << y;
            y = lines[0].y;
        }
        release(c.key);
        EXPECT_TRUE(tick(3).empty()) << "moved on after the key was let go";
    }
}

TEST_F(PlayKeys, TurnKeysTurnTheirTankInPlace) {
    open();
    struct Case {
        int key;
        const char* name;
        Side side;
        bool clockwise;
    };
    const Case cases[] = {
        {Qt::Key_D, "D", Side::Red, true},
        {Qt::Key_A, "A", Side::Red, false},
        {Qt::Key_Right, "Right", Side::Blue, true},
        {Qt::Key_Left, "Left", Side::Blue, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SideState before = window->game().side(c.side);
        press(c.key);
        int angle = before.angle;
        for (int i = 0; i < 4; ++i) {
            const std::vector<Sent> lines = tick();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_TRUE(lines[0].isTank(c.side)) << lines[0];
            EXPECT_EQ(lines[0].x, before.x) << lines[0];
            EXPECT_EQ(lines[0].y, before.y) << lines[0];
            const int turned = normalized(c.clockwise ? lines[0].angle - angle : angle - lines[0].angle);
            EXPECT_GT(turned, 0) << lines[0] << " after angle " << angle;
            EXPECT_LT(turned, 90) << lines[0] << " after angle " << angle;
            angle = lines[0].angle;
        }
        release(c.key);
        EXPECT_TRUE(tick(3).empty()) << "turned on after the key was let go";
    }
}

TEST_F(PlayKeys, DriveAndTurnHeldTogetherCurveTheTank) {
    open();
    press(Qt::Key_W);
    press(Qt::Key_D);
    SideState last = window->game().side(Side::Red);
    for (int i = 0; i < 20; ++i) {
        const std::vector<Sent> lines = tick();
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_TRUE(lines[0].isTank(Side::Red)) << lines[0];
        EXPECT_NE(lines[0].angle, last.angle) << lines[0];
        EXPECT_LE(lines[0].y, last.y) << "turned right from straight up, it never drives down: " << lines[0];
        EXPECT_GE(lines[0].x, last.x) << "nor left: " << lines[0];
        last = window->game().side(Side::Red);
    }
    EXPECT_GT(last.x, int(design::kImage1.x)) << "it drove to the right as it turned";
    EXPECT_LT(last.y, int(design::kImage1.y));
}

TEST_F(PlayKeys, BothPlayersAtOnceTanksBeforeShellsInEveryTick) {
    open();
    for (int key : {Qt::Key_W, Qt::Key_Up, Qt::Key_Space, Qt::Key_Return})
        press(key);
    bool shellSeen[2] = {false, false};
    for (int i = 0; i < 3; ++i) {
        const std::vector<Sent> lines = tick();
        SCOPED_TRACE(i);
        ASSERT_GE(lines.size(), 2u);
        // Both tanks move every tick; the shells, when reported, come after them.
        EXPECT_EQ(tankLines(lines, Side::Red).size(), 1u);
        EXPECT_EQ(tankLines(lines, Side::Blue).size(), 1u);
        EXPECT_EQ(lines[0].object, GameObject::Tank) << lines[0];
        EXPECT_EQ(lines[1].object, GameObject::Tank) << lines[1];
        for (std::size_t at = 2; at < lines.size(); ++at) {
            EXPECT_EQ(lines[at].object, GameObject::Shell) << lines[at];
            shellSeen[int(lines[at].side) - 1] = true;
        }
    }
    EXPECT_TRUE(shellSeen[0]) << "no red shell";
    EXPECT_TRUE(shellSeen[1]) << "no blue shell";
}

TEST_F(PlayKeys, FireKeysShootOneShellFromTheGunUntilItLeavesTheField) {
    open();
    struct Case {
        int key;
        const char* name;
        Side side;
    };
    const Case cases[] = {
        {Qt::Key_Space, "Space", Side::Red},
        {Qt::Key_Return, "Return", Side::Blue},
        {Qt::Key_Enter, "Enter", Side::Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SideState tank = window->game().side(c.side);
        press(c.key);
        std::vector<Sent> lines = tick();
        EXPECT_TRUE(window->game().side(c.side).shellFlying);
        EXPECT_TRUE(window->sideText(c.side).contains("shell in flight")) << window->sideText(c.side).toStdString();

        // Held down all the way: one shell, straight up from the tip of the gun.
        const std::vector<Sent> rest = tickUntilQuiet();
        lines.insert(lines.end(), rest.begin(), rest.end());
        const std::vector<Sent> shells = shellLines(lines, c.side);
        ASSERT_EQ(shells.size(), lines.size()) << "only the shell moves";
        ASSERT_GE(shells.size(), 2u);
        const Sent& first = shells.front();
        // The shell's centre starts at the gun's tip, half a pixel right of the
        // tank's centre and a little under the top of its box.
        EXPECT_GE(first.x, tank.x + 10) << first;
        EXPECT_LE(first.x, tank.x + 11) << first;
        EXPECT_LT(first.y, tank.y - 5) << first;
        EXPECT_GT(first.y, tank.y - 60) << first;
        for (std::size_t i = 1; i + 1 < shells.size(); ++i) {
            EXPECT_EQ(shells[i].x, first.x) << shells[i];
            EXPECT_LT(shells[i].y, shells[i - 1].y) << shells[i];
        }
        for (const Sent& shell : shells)
            EXPECT_EQ(shell.angle, 0) << shell;
        EXPECT_EQ(shells.back().x, -100) << "a finished shell is parked out of sight: " << shells.back();
        EXPECT_EQ(shells.back().y, -100) << shells.back();
        EXPECT_FALSE(window->game().side(c.side).shellFlying);
        EXPECT_TRUE(tick(3).empty()) << "the held key fired again";

        // Pressed anew, it fires a new shell from the same place.
        release(c.key);
        press(c.key);
        const std::vector<Sent> again = tick();
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].text, first.text);
        release(c.key);
        tickUntilQuiet();
    }
}

TEST_F(PlayKeys, TanksStopAtTheFieldsEdgesAndThenSendNothing) {
    open();
    struct Case {
        const char* edge;
        Side side;
        int angle; // turned to this first
        int key;   // then held
        bool vertical;
        int limit; // the edge's coordinate for the tank's corner
    };
    const Case cases[] = {
        {"top", Side::Red, 0, Qt::Key_W, true, design::kFieldTop},
        {"bottom", Side::Red, 0, Qt::Key_S, true, kFieldBottom},
        {"left", Side::Red, 90, Qt::Key_S, false, 0},
        {"right", Side::Blue, 90, Qt::Key_Up, false, kFieldRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        if (normalized(window->game().side(c.side).angle) != c.angle)
            turnTo(c.side, c.angle);
        const SideState start = window->game().side(c.side);
        press(c.key);
        const std::vector<Sent> lines = tickUntilQuiet();
        const std::vector<Sent> tank = tankLines(lines, c.side);
        ASSERT_FALSE(tank.empty());
        expectInField(lines);
        const int step = largestStep(tank, start.x, start.y);
        const int reached = c.vertical ? tank.back().y : tank.back().x;
        EXPECT_LE(std::abs(reached - c.limit), step) << "stopped short of the edge at " << tank.back();
        EXPECT_TRUE(tick(3).empty()) << "a key that changes nothing sent lines";
        release(c.key);
    }
}

TEST_F(PlayKeys, TheTwoTanksNeverOverlap) {
    open();
    turnTo(Side::Red, 90);
    turnTo(Side::Blue, 270);
    press(Qt::Key_W);
    press(Qt::Key_Up);
    SideState red = window->game().side(Side::Red), blue = window->game().side(Side::Blue);
    const int size = int(design::kTankSize);
    int step = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::vector<Sent> lines = tick();
        if (lines.empty())
            break;
        for (const Sent& line : tankLines(lines, Side::Red)) {
            step = std::max(step, std::abs(line.x - red.x));
            red.x = line.x;
            red.y = line.y;
        }
        for (const Sent& line : tankLines(lines, Side::Blue)) {
            step = std::max(step, std::abs(line.x - blue.x));
            blue.x = line.x;
            blue.y = line.y;
        }
        // Open boxes: touching edges are no overlap.
        const bool overlap = std::abs(red.x - blue.x) < size && std::abs(red.y - blue.y) < size;
        ASSERT_FALSE(overlap) << "red at (" << red.x << ", " << red.y << "), blue at (" << blue.x << ", " << blue.y
                              << ")";
    }
    EXPECT_LT(blue.x - (red.x + size), 2 * step) << "they stopped before they met";
    EXPECT_TRUE(tick(3).empty()) << "pressed against each other, they sent lines";
}

TEST_F(PlayKeys, LosingTheFocusLetsGoOfEveryKey) {
    open();
    press(Qt::Key_W);
    press(Qt::Key_Up);
    ASSERT_EQ(tick().size(), 2u);
    tap(Qt::Key_D); // a tap no tick has seen yet goes too

    QWidget other;
    other.setWindowTitle("another window");
    other.show();
    other.activateWindow();
    ASSERT_TRUE(processUntil([&] { return !window->isActiveWindow(); })) << "the focus never left";
    EXPECT_TRUE(tick(3).empty()) << "keys held while the window had no focus";
    EXPECT_TRUE(window->sideText(Side::Red).contains("standing")) << window->sideText(Side::Red).toStdString();

    window->activateWindow();
    ASSERT_TRUE(processUntil([&] { return window->isActiveWindow(); }));
    EXPECT_TRUE(tick().empty()) << "the keys came back with the focus";
    release(Qt::Key_W); // released elsewhere: nothing to let go of here
    release(Qt::Key_Up);
    EXPECT_TRUE(tick().empty());
    press(Qt::Key_W);
    EXPECT_EQ(tick().size(), 1u) << "a key pressed anew drives again";
}

TEST_F(PlayKeys, AutoRepeatIsNoNewPressOrRelease) {
    open();
    press(Qt::Key_W);
    ASSERT_EQ(tick().size(), 1u);
    for (int i = 0; i < 3; ++i)
        autoRepeat(Qt::Key_W);
    EXPECT_EQ(tick().size(), 1u) << "a repeated release stopped the tank";
    release(Qt::Key_W);
    EXPECT_TRUE(tick().empty());

    autoRepeat(Qt::Key_S); // repeats of a key whose press this window never saw
    EXPECT_TRUE(tick().empty());

    // Held through the whole flight, repeats of Space do not fire again.
    press(Qt::Key_Space);
    ASSERT_FALSE(tickUntilQuiet().empty());
    autoRepeat(Qt::Key_Space);
    EXPECT_TRUE(tick(3).empty()) << "a repeat fired a second shell";
    EXPECT_FALSE(window->game().side(Side::Red).shellFlying);
}

TEST_F(PlayKeys, ATapBetweenTwoTicksActsForOneTick) {
    open();
    struct Case {
        int key;
        const char* name;
        bool turns;
    };
    const Case cases[] = {{Qt::Key_D, "D", true}, {Qt::Key_W, "W", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SideState before = window->game().side(Side::Red);
        tap(c.key);
        const std::vector<Sent> lines = tick();
        ASSERT_EQ(lines.size(), 1u) << "a tap was lost";
        EXPECT_EQ(lines[0].angle != before.angle, c.turns) << lines[0];
        EXPECT_EQ(lines[0].x != before.x || lines[0].y != before.y, !c.turns) << lines[0];
        EXPECT_TRUE(tick(3).empty()) << "a tap acted for more than one tick";
    }
}

TEST_F(PlayKeys, AOneSideSeatDrivesThatSideWithEitherSetOfKeys) {
    struct Case {
        Seat seat;
        Side side;
    };
    for (const Case& c : {Case{Seat::RedOnly, Side::Red}, Case{Seat::BlueOnly, Side::Blue}}) {
        SCOPED_TRACE(nameOf(c.side));
        open(c.seat);
        std::vector<Sent> all;
        auto keep = [&](std::vector<Sent> lines) {
            all.insert(all.end(), lines.begin(), lines.end());
            return lines;
        };
        auto ticked = [&](int ticks) { return keep(tick(ticks)); };
        // Both forward keys hold one control: it lasts until the last goes up.
        press(Qt::Key_W);
        press(Qt::Key_Up);
        EXPECT_EQ(tankLines(ticked(1), c.side).size(), 1u);
        release(Qt::Key_W);
        EXPECT_EQ(tankLines(ticked(1), c.side).size(), 1u) << "the arrow key still holds it";
        release(Qt::Key_Up);
        EXPECT_TRUE(ticked(1).empty());
        for (int key : {Qt::Key_S, Qt::Key_Down, Qt::Key_A, Qt::Key_Left, Qt::Key_D, Qt::Key_Right}) {
            press(key);
            EXPECT_EQ(tankLines(ticked(1), c.side).size(), 1u) << "key " << key;
            release(key);
        }
        for (int key : {Qt::Key_Space, Qt::Key_Return}) {
            tap(key);
            const std::vector<Sent> shells = shellLines(keep(tickUntilQuiet()), c.side);
            ASSERT_FALSE(shells.empty()) << "key " << key << " fired nothing";
            EXPECT_EQ(shells.back().x, -100) << shells.back();
            EXPECT_FALSE(window->game().side(c.side).shellFlying);
        }
        for (const Sent& line : all)
            EXPECT_EQ(line.side, c.side) << "a line for the side this seat does not drive: " << line;
        EXPECT_FALSE(window->game().side(c.side == Side::Red ? Side::Blue : Side::Red).driven);
    }
}

TEST_F(PlayKeys, TheWindowShowsTheKeysTheConnectionAndTheSidesItDrives) {
    open();
    EXPECT_EQ(window->windowTitle(), "tankduel play");
    const QString keys = window->keysText();
    for (const char* part : {"W/S", "A/D", "Space", "Enter"})
        EXPECT_TRUE(keys.contains(part)) << part << " in " << keys.toStdString();
    EXPECT_EQ(window->connectionText(), QString("Connected to 127.0.0.1:%1").arg(listener.port()));

    struct Step {
        int key;
        bool down;
        const char* shows; // for red, after the key event
    };
    // Turned to shoot down the long way, so the shell is still in flight at the end.
    turnTo(Side::Red, 180);
    const Step steps[] = {
        {0, false, "Red tank at (8, 128), angle 180: standing"},
        {Qt::Key_W, true, "moving"},
        {Qt::Key_D, true, "moving, turning"},
        {Qt::Key_Space, true, "moving, turning, shell in flight"},
        {Qt::Key_W, false, "turning, shell in flight"},
        {Qt::Key_D, false, "shell in flight"},
    };
    for (const Step& s : steps) {
        if (s.key)
            s.down ? press(s.key) : release(s.key);
        tick();
        EXPECT_TRUE(window->sideText(Side::Red).contains(s.shows))
            << s.shows << " in " << window->sideText(Side::Red).toStdString();
    }
    EXPECT_TRUE(window->sideText(Side::Blue).startsWith("Blue tank at (280, 128), angle 0: standing"));

    open(Seat::RedOnly);
    EXPECT_TRUE(window->keysText().startsWith("Red: W/S or")) << window->keysText().toStdString();
    EXPECT_TRUE(window->sideText(Side::Blue).isEmpty()) << "a side this window does not drive";
}

} // namespace
} // namespace tankduel::testing
