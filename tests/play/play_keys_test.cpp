// The wiring of the play window: which key drives which side's control,
// each tick's lines reaching the server in the game's order, a lost focus
// letting go of every key, auto-repeat ignored, taps between ticks kept, and
// the seats. What the controls do (speeds, edges, the tanks kept apart, the
// shell's flight) is the rules' own, tested in tests/client/duel_game_test.cpp.

#include "tests/play/play_fixture.h"
#include "tests/support/seat_greetings.h"

#include <QApplication>

namespace tankduel::testing {
namespace {

const char* nameOf(Side side) {
    return side == Side::Red ? "red" : "blue";
}

using PlayKeys = PlayFixture;

// Each seat's window must greet with exactly the tanks that seat drives, at the places
// seatGreetings() lists. Each open() closes the window before it, so the seats are checked one
// after another on the same listener.
TEST_F(PlayKeys, EveryConnectionStartsWithTheTanksItDrivesAtTheirDesignPlaces) {
    for (const SeatGreeting& c : seatGreetings()) {
        SCOPED_TRACE(int(c.seat));
        open(c.seat);
        EXPECT_EQ(greeting, c.atStart);
        EXPECT_TRUE(tick(3).empty()) << "lines with no key held";
    }
}

// Every case runs on the same window. The second case for a side starts wherever the first left
// that tank, which is why `before` is read again for each case.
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
        // The start of this case is read from the game itself, not from the reports, so the x and
        // angle checks compare against the true place.
        const SideState before = window->game().side(c.side);
        press(c.key);
        double y = before.y;
        // Five held ticks must each send one tank line that moves the same way. This shows the key
        // keeps driving while held, not only on its first tick.
        for (int i = 0; i < 5; ++i) {
            const std::vector<PositionReport> lines = tick();
            ASSERT_EQ(lines.size(), 1u) << "one line a tick while the key is held";
            EXPECT_TRUE(isTank(lines[0], c.side)) << lines[0];
            EXPECT_EQ(lines[0].x, before.x) << lines[0];
            // No turn key has been pressed on this window, so the angle must stay at 0 and the
            // motion must be purely vertical.
            EXPECT_EQ(lines[0].angle, 0) << lines[0];
            // The product is positive only when y moved the way dy says. For W (dy -1), y going
            // from 128 to 127 gives (127 - 128) * -1 = 1 > 0; a move down would give a negative
            // product.
            EXPECT_GT((lines[0].y - y) * c.dy, 0) << lines[0] << " after y " << y;
            y = lines[0].y;
        }
        release(c.key);
        // Three silent ticks after the release show the tank stops at once, with no coasting line.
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
        // `angle` follows the last reported angle, so each tick's turn is measured from the tick
        // before.
        int angle = before.angle;
        for (int i = 0; i < 4; ++i) {
            const std::vector<PositionReport> lines = tick();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_TRUE(isTank(lines[0], c.side)) << lines[0];
            EXPECT_EQ(lines[0].x, before.x) << lines[0];
            EXPECT_EQ(lines[0].y, before.y) << lines[0];
            const int reached = int(lines[0].angle); // a duel's reports are whole numbers
            // normalized() puts the signed turn into [0, 360), so a turn across 0 still counts as
            // small. For example, turning A from 0 to 350 gives normalized(0 - 350) = 10.
            const int turned = normalized(c.clockwise ? reached - angle : angle - reached);
            EXPECT_GT(turned, 0) << lines[0] << " after angle " << angle;
            // A turn the wrong way would show up here as a large value near 360. The upper bound
            // of 90 catches that, and the lower bound of 0 catches no turn at all.
            EXPECT_LT(turned, 90) << lines[0] << " after angle " << angle;
            angle = reached;
        }
        release(c.key);
        // Release must stop the turn before the next tick.
        EXPECT_TRUE(tick(3).empty()) << "turned on after the key was let go";
    }
}

// Both drive keys and both fire keys are held together, as in a hot seat with two players.
TEST_F(PlayKeys, BothPlayersAtOnceTanksBeforeShellsInEveryTick) {
    open();
    for (int key : {Qt::Key_W, Qt::Key_Up, Qt::Key_Space, Qt::Key_Return})
        press(key);
    // This array is indexed by int(side) - 1, with red at 0 and blue at 1, as the messages at the
    // end read it.
    bool shellSeen[2] = {false, false};
    for (int i = 0; i < 3; ++i) {
        const std::vector<PositionReport> lines = tick();
        SCOPED_TRACE(i);
        // Both tanks are driven every tick, so at least two lines must arrive. Shell lines, when
        // there are any, add to that count.
        ASSERT_GE(lines.size(), 2u);
        // Both tanks move every tick; the shells, when reported, come after them.
        EXPECT_EQ(only(lines, Side::Red, GameObject::Tank).size(), 1u);
        EXPECT_EQ(only(lines, Side::Blue, GameObject::Tank).size(), 1u);
        EXPECT_EQ(lines[0].object, GameObject::Tank) << lines[0];
        EXPECT_EQ(lines[1].object, GameObject::Tank) << lines[1];
        // Everything after the two tank lines must be a shell. This is the game's order: tanks
        // first, then shells.
        for (std::size_t at = 2; at < lines.size(); ++at) {
            EXPECT_EQ(lines[at].object, GameObject::Shell) << lines[at];
            shellSeen[int(lines[at].side) - 1] = true;
        }
    }
    // Over three ticks, each side's shell must have been reported at least once.
    EXPECT_TRUE(shellSeen[0]) << "no red shell";
    EXPECT_TRUE(shellSeen[1]) << "no blue shell";
}

TEST_F(PlayKeys, FireKeysFireTheirSidesShell) {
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
        press(c.key);
        // With no drive key held, firing sends exactly one line: the shell's.
        const std::vector<PositionReport> lines = tick();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].side, c.side) << lines[0];
        EXPECT_EQ(lines[0].object, GameObject::Shell) << lines[0];
        EXPECT_TRUE(window->game().side(c.side).shellFlying);
        // The side text shown in the window must agree with the game state.
        EXPECT_TRUE(window->sideText(c.side).contains("shell in flight")) << window->sideText(c.side).toStdString();
        release(c.key);
        // The flight is run out before the next case. Return and Enter both fire blue, and a shell
        // still flying would keep Enter's case from firing anew.
        tickUntilQuiet();
        EXPECT_FALSE(window->game().side(c.side).shellFlying);
    }
}

TEST_F(PlayKeys, LosingTheFocusLetsGoOfEveryKeyAndAsksForAClick) {
    open();
    // While the window holds the keyboard, no notice is shown.
    EXPECT_TRUE(window->field().noticeText().isEmpty()) << "a notice while the window has the keyboard";
    press(Qt::Key_W);
    press(Qt::Key_Up);
    ASSERT_EQ(tick().size(), 2u);
    tap(Qt::Key_D); // a tap no tick has seen yet goes too

    // Showing and activating another top-level widget takes the focus from the play window, as a
    // user switching windows would.
    QWidget other;
    other.setWindowTitle("another window");
    other.show();
    other.activateWindow();
    // processUntil runs the event loop, so the deactivation reaches the window. Without it,
    // isActiveWindow() would not change.
    ASSERT_TRUE(processUntil([&] { return !window->isActiveWindow(); })) << "the focus never left";
    // W and Up were never released, yet nothing is sent. Losing the focus dropped them.
    EXPECT_TRUE(tick(3).empty()) << "keys held while the window had no focus";
    EXPECT_TRUE(window->sideText(Side::Red).contains("standing")) << window->sideText(Side::Red).toStdString();

    EXPECT_TRUE(window->field().noticeText().contains("Click here to play"))
        << window->field().noticeText().toStdString();

    window->activateWindow();
    ASSERT_TRUE(processUntil([&] { return window->isActiveWindow(); }));
    EXPECT_TRUE(window->field().noticeText().isEmpty()) << "the notice stayed with the focus back";
    // Getting the focus back does not bring the dropped keys back. Only a fresh press does.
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
    // Each autoRepeat() is a release and press pair. Three of them come between two ticks here.
    for (int i = 0; i < 3; ++i)
        autoRepeat(Qt::Key_W);
    EXPECT_EQ(tick().size(), 1u) << "a repeated release stopped the tank";
    release(Qt::Key_W);
    EXPECT_TRUE(tick().empty());

    autoRepeat(Qt::Key_S); // repeats of a key whose press this window never saw
    EXPECT_TRUE(tick().empty());

    // Held through the whole flight, repeats of Space do not fire again.
    press(Qt::Key_Space);
    // Space is still held. A non-empty result means a shell flew and its flight has ended.
    ASSERT_FALSE(tickUntilQuiet().empty());
    autoRepeat(Qt::Key_Space);
    // The repeat pairs of a held Space must not count as a new press, so no second shell flies.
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
        // The press and the release both land before any tick sees them.
        tap(c.key);
        const std::vector<PositionReport> lines = tick();
        ASSERT_EQ(lines.size(), 1u) << "a tap was lost";
        // D must change only the angle, and W must change only the place. The W case starts from
        // the angle D left, so both x and y may change.
        EXPECT_EQ(lines[0].angle != before.angle, c.turns) << lines[0];
        EXPECT_EQ(lines[0].x != before.x || lines[0].y != before.y, !c.turns) << lines[0];
        // The tap is used up by one tick.
        EXPECT_TRUE(tick(3).empty()) << "a tap acted for more than one tick";
    }
}

TEST_F(PlayKeys, AOneSideSeatDrivesThatSideWithEitherSetOfKeys) {
    struct Case {
        Seat seat;
        Side side;
    };
    // Each one-side seat is checked on its own window.
    for (const Case& c : {Case{Seat::RedOnly, Side::Red}, Case{Seat::BlueOnly, Side::Blue}}) {
        SCOPED_TRACE(nameOf(c.side));
        open(c.seat);
        std::vector<PositionReport> all;
        // `keep` stores every line for the side check at the end, and passes the lines on for the
        // check at hand.
        auto keep = [&](std::vector<PositionReport> lines) {
            all.insert(all.end(), lines.begin(), lines.end());
            return lines;
        };
        auto ticked = [&](int ticks) { return keep(tick(ticks)); };
        // Both forward keys hold one control: it lasts until the last goes up.
        press(Qt::Key_W);
        press(Qt::Key_Up);
        // Holding W and Up together still gives one tank line per tick, not two.
        EXPECT_EQ(only(ticked(1), c.side, GameObject::Tank).size(), 1u);
        release(Qt::Key_W);
        EXPECT_EQ(only(ticked(1), c.side, GameObject::Tank).size(), 1u) << "the arrow key still holds it";
        release(Qt::Key_Up);
        EXPECT_TRUE(ticked(1).empty());
        // Every other drive and turn key, from either set, drives this seat's side.
        for (int key : {Qt::Key_S, Qt::Key_Down, Qt::Key_A, Qt::Key_Left, Qt::Key_D, Qt::Key_Right}) {
            press(key);
            EXPECT_EQ(only(ticked(1), c.side, GameObject::Tank).size(), 1u) << "key " << key;
            release(key);
        }
        for (int key : {Qt::Key_Space, Qt::Key_Return}) {
            tap(key);
            // The fire key is tapped, and ticks run until the shell's flight ends.
            const std::vector<PositionReport> shells = only(keep(tickUntilQuiet()), c.side, GameObject::Shell);
            ASSERT_FALSE(shells.empty()) << "key " << key << " fired nothing";
            // A finished flight's last shell line places it at x -100. The new-round test shows
            // the same place for a shell taken off the field.
            EXPECT_EQ(shells.back().x, -100) << shells.back();
            EXPECT_FALSE(window->game().side(c.side).shellFlying);
        }
        // Every line sent by this window, across all of the above, must belong to the seat's side.
        for (const PositionReport& line : all)
            EXPECT_EQ(line.side, c.side) << "a line for the side this seat does not drive: " << line;
        // The other side must not be marked as driven by this window.
        EXPECT_FALSE(window->game().side(c.side == Side::Red ? Side::Blue : Side::Red).driven);
    }
}

TEST_F(PlayKeys, TheWindowShowsTheKeysTheConnectionAndTheSidesItDrives) {
    open();
    EXPECT_EQ(window->windowTitle(), "tankduel play");
    const QString keys = window->keysText();
    for (const char* part :
         {"W/S", "A/D", "Space", "Enter", "N: new round", "M: sound off and on", "F11: full screen", "F1: more help"})
        EXPECT_TRUE(keys.contains(part)) << part << " in " << keys.toStdString();
    // Before F1 the extra help is empty.
    EXPECT_EQ(window->helpText(), "") << "the rest of the help only behind F1";
    tap(Qt::Key_F1);
    for (const char* part : {"every 45 degrees", "by their place (W A S D, N, M)", "Keep this window focused"})
        EXPECT_TRUE(window->helpText().contains(part)) << part << " in " << window->helpText().toStdString();
    // F1 toggles the help, so the second tap hides it again.
    tap(Qt::Key_F1);
    EXPECT_EQ(window->helpText(), "");
    // The port is the one the fixture's listener was given.
    EXPECT_EQ(window->connectionText(), QString("Connected to 127.0.0.1:%1").arg(listener.port()));

    struct Step {
        int key;
        bool down;
        const char* shows; // for red, after the key event
    };
    // Turned to shoot down the long way, so the shell is still in flight at the end.
    turnTo(Side::Red, 180);
    // The steps build on each other. Each applies its key event, if any, then one tick, then
    // checks red's text. A key of 0 only ticks.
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
    // Blue was never driven in this test, so it still stands at its start.
    EXPECT_TRUE(window->sideText(Side::Blue).startsWith("Blue tank at (280, 128), angle 0: standing"));

    struct Seated {
        Seat seat;
        const char* title;
        const char* keys;
        Side undriven;
    };
    const Seated seats[] = {
        {Seat::RedOnly, "tankduel play: red", "Red: W/S or", Side::Blue},
        {Seat::BlueOnly, "tankduel play: blue", "Blue: W/S or", Side::Red},
    };
    // Each one-side seat opens a fresh window. Its title and keys text name its side, and the
    // other side gets no text.
    for (const Seated& s : seats) {
        open(s.seat);
        EXPECT_EQ(window->windowTitle(), s.title);
        EXPECT_TRUE(window->keysText().startsWith(s.keys)) << window->keysText().toStdString();
        EXPECT_TRUE(window->sideText(s.undriven).isEmpty()) << "a side this window does not drive";
    }
}

TEST_F(PlayKeys, NStartsANewRoundAtOnce) {
    open();
    // In the hot seat S drives red and Down drives blue. After S is released, only blue keeps
    // moving.
    press(Qt::Key_S);
    press(Qt::Key_Down);
    tick(5);
    release(Qt::Key_S);
    // Return fires blue's shell, which is then in flight when N comes.
    press(Qt::Key_Return);
    ASSERT_FALSE(only(tick(3), Side::Blue, GameObject::Shell).empty());
    ASSERT_TRUE(window->game().side(Side::Blue).shellFlying);
    // Blue's drive key is still held when N goes down, and stays held.
    tap(Qt::Key_N);
    // N sends its lines at once, without waiting for a tick. Both tanks go back to their starts at
    // angle 0, and blue's flying shell is reported at (-100, -100).
    EXPECT_EQ(received(), (std::vector<PositionReport>{
                              {Side::Red, GameObject::Tank, 8, 128, 0},
                              {Side::Blue, GameObject::Tank, 280, 128, 0},
                              {Side::Blue, GameObject::Shell, -100, -100, 0},
                          }));
    // Red's side text also shows the reset, at once.
    EXPECT_TRUE(window->sideText(Side::Red).startsWith("Red tank at (8, 128), angle 0: standing"));
    autoRepeat(Qt::Key_N);
    // Down is still held, so one tick after the reset blue moves from y 128 to 130. A second reset
    // would have put it back at 128.
    EXPECT_EQ(tick(), (std::vector<PositionReport>{{Side::Blue, GameObject::Tank, 280, 130, 0}}))
        << "a repeated N started another round, or blue stopped";
    release(Qt::Key_Down);
    release(Qt::Key_Return);
    // With both keys released, nothing more is sent.
    EXPECT_TRUE(tick(3).empty());
}

} // namespace
} // namespace tankduel::testing
