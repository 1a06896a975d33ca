// Game controllers in the play window, through SDL's virtual pads: the same
// lines as the keys for the same inputs (first pad red, second blue, the dead
// zone, a diagonal, fire, Start), the list of pads, a pulled pad's tank
// stopping at once, and pads driving nothing while the window is not active.

#include "src/client/pad/pad_reader.h"
#include "src/client/sound/sdl_session.h"
#include "tests/play/play_fixture.h"
#include "tests/play/virtual_pad.h"

#include <QApplication>

#include <memory>

namespace tankduel::testing {
namespace {

class PlayPads : public PlayFixture {
protected:
    // The SDL game-controller part must start before any virtual pad exists. A real controller is
    // a reason to skip, since it would take a side and shift which pad drives what.
    void SetUp() override {
        std::string reason;
        ASSERT_TRUE(session.start(SdlSession::Part::GameController, reason)) << reason;
        if (realPadPresent())
            GTEST_SKIP() << "a real game controller is plugged in here; it would take a side";
    }
    void TearDown() override {
        // The window goes first, since it was handed *reader in usePads(). This is the reverse of
        // the order openWithPads() builds them in.
        window.reset();
        reader.reset();
    }

    // A new window with a new reader, which finds the pads already there.
    void openWithPads(Seat seat = Seat::HotSeat) {
        open(seat);
        reader = std::make_unique<PadReader>(session);
        window->usePads(*reader);
    }
    std::string padsText() const { return window->padsText().toStdString(); }

    // The caller owns `other`, so it stays alive for the checks that follow.
    void activateAnother(QWidget& other) {
        other.setWindowTitle("another window");
        other.show();
        other.activateWindow();
        ASSERT_TRUE(processUntil([&] { return !window->isActiveWindow(); })) << "the focus never left";
    }

    SdlSession session;
    std::unique_ptr<PadReader> reader;
};

struct PadHold {
    // The stick axes use SDL's range, -32768 to 32767. The trigger uses 0 to 32767.
    int x = 0, y = 0, trigger = 0;
    unsigned buttons = 0; // bit (1 << SDL_GameControllerButton)
};

// Builds one bit of PadHold::buttons, so several buttons can be joined with |.
constexpr unsigned held(SDL_GameControllerButton button) {
    return 1u << button;
}

struct SameInputCase {
    const char* name;
    int pad; // 0: the first plugged in
    PadHold hold;
    // The keys that stand for the pad input. Empty means the input should send nothing.
    std::vector<int> keys;
    int heldTicks; // 0: pressed and let go between two ticks
};

TEST_F(PlayPads, APadSendsTheLinesTheKeysSendForTheSameInputs) {
    // 23170 is about 32768 divided by the square root of 2, so each diagonal is a full-length tilt
    // at 45 degrees. The offsets 9000/-30000 must still read as straight ahead, and 6000/-5000
    // must fall in the dead zone. Diagonals hold for 20 ticks, so they cross more than one angle
    // step.
    const SameInputCase cases[] = {
        {"stick forward", 0, {0, -32768}, {Qt::Key_W}, 5},
        {"stick back", 0, {0, 32767}, {Qt::Key_S}, 5},
        {"stick left", 0, {-32768, 0}, {Qt::Key_A}, 5},
        {"stick right", 0, {32767, 0}, {Qt::Key_D}, 5},
        {"stick up and right", 0, {23170, -23170}, {Qt::Key_W, Qt::Key_D}, 20},
        {"stick down and left", 0, {-23170, 23170}, {Qt::Key_S, Qt::Key_A}, 20},
        {"stick a little off straight ahead", 0, {9000, -30000}, {Qt::Key_W}, 5},
        {"stick resting in its dead zone", 0, {6000, -5000}, {}, 5},
        {"d-pad up and right",
         0,
         {0, 0, 0, held(SDL_CONTROLLER_BUTTON_DPAD_UP) | held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)},
         {Qt::Key_W, Qt::Key_D},
         5},
        {"south button", 0, {0, 0, 0, held(SDL_CONTROLLER_BUTTON_A)}, {Qt::Key_Space}, 5},
        {"south button tapped between ticks", 0, {0, 0, 0, held(SDL_CONTROLLER_BUTTON_A)}, {Qt::Key_Space}, 0},
        {"right trigger", 0, {0, 0, 32767}, {Qt::Key_Space}, 5},
        {"Start", 0, {0, 0, 0, held(SDL_CONTROLLER_BUTTON_START)}, {Qt::Key_N}, 2},
        {"second pad's stick", 1, {0, -32768}, {Qt::Key_Up}, 5},
        {"second pad's d-pad", 1, {0, 0, 0, held(SDL_CONTROLLER_BUTTON_DPAD_LEFT)}, {Qt::Key_Left}, 5},
        {"second pad's stick, diagonal", 1, {-23170, -23170}, {Qt::Key_Up, Qt::Key_Left}, 20},
        {"second pad's south button", 1, {0, 0, 0, held(SDL_CONTROLLER_BUTTON_A)}, {Qt::Key_Return}, 5},
        {"second pad's trigger", 1, {0, 0, 32767}, {Qt::Key_Return}, 5},
    };
    // Both pads exist for every window the loop opens, so the first is always red and the second
    // blue.
    VirtualPad pads[] = {VirtualPad("Test Pad A"), VirtualPad("Test Pad B")};
    for (const SameInputCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PositionReport> byKeys, byPad;
        // Each case runs twice, keys first and then the pad, each on a fresh window. The two runs
        // must send the same lines.
        for (bool pad : {false, true}) {
            openWithPads();
            // Both tanks away from the start and turned, so that Start shows.
            for (int key : {Qt::Key_W, Qt::Key_Up, Qt::Key_D})
                press(key);
            // Twelve ticks with W, Up and D move both tanks off their starts and turn red. This
            // lets Start's reset lines differ from an idle window.
            tick(12);
            for (int key : {Qt::Key_W, Qt::Key_Up, Qt::Key_D})
                release(key);
            tickUntilQuiet();

            VirtualPad& p = pads[c.pad];
            if (pad) {
                p.stick(c.hold.x, c.hold.y);
                p.trigger(c.hold.trigger);
                // Every button whose bit is set is pushed.
                for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
                    if (c.hold.buttons & held(SDL_GameControllerButton(b)))
                        p.button(SDL_GameControllerButton(b), true);
            } else {
                for (int key : c.keys)
                    press(key);
            }
            std::vector<PositionReport>& lines = pad ? byPad : byKeys;
            // A heldTicks of 0 runs no tick while the input is held. `lines` then gets only what
            // comes after release, so a tap between ticks must still act.
            if (c.heldTicks > 0)
                lines = tick(c.heldTicks);
            // rest() lets go of the stick, the trigger and every button at once.
            if (pad)
                p.rest();
            else
                for (int key : c.keys)
                    release(key);
            // The flight, if any, is run out and added, so shells are compared too.
            const std::vector<PositionReport> after = tickUntilQuiet();
            lines.insert(lines.end(), after.begin(), after.end());
        }
        EXPECT_EQ(byPad, byKeys);
        // A case with keys must send something, so a case that sends nothing can pass only where
        // nothing is expected.
        EXPECT_EQ(byKeys.empty(), c.keys.empty()) << "a case that shows nothing";
    }
}

TEST_F(PlayPads, TheWindowListsThePadsAndTheSideEachDrives) {
    openWithPads();
    EXPECT_NE(padsText().find("Pads: none seen"), std::string::npos) << padsText();
    auto a = std::make_unique<VirtualPad>("Test Pad A");
    // A tick lets the window see the pad just plugged in.
    tick();
    EXPECT_NE(padsText().find("Pad Test Pad A: drives red"), std::string::npos) << padsText();
    EXPECT_EQ(padsText().find("none"), std::string::npos) << padsText();
    VirtualPad b("Test Pad B"), c("Test Pad C");
    tick();
    EXPECT_NE(padsText().find("Pad Test Pad B: drives blue"), std::string::npos) << padsText();
    EXPECT_NE(padsText().find("Pad Test Pad C: spare"), std::string::npos) << padsText();

    // Pad A is removed. C, the spare, must take the side A freed.
    a.reset();
    tick();
    EXPECT_EQ(padsText().find("Test Pad A"), std::string::npos) << padsText();
    EXPECT_NE(padsText().find("Pad Test Pad C: drives red"), std::string::npos) << padsText();
    c.stick(0, -32768);
    const std::vector<PositionReport> lines = tick();
    // One forward tilt of C's stick sends red's tank line.
    ASSERT_EQ(lines.size(), 1u) << "the spare drives the freed side";
    EXPECT_TRUE(isTank(lines[0], Side::Red)) << lines[0];
}

TEST_F(PlayPads, InAOneSideSeatEveryPadDrivesThatTank) {
    // Both pads are plugged in before either window opens.
    VirtualPad a("Test Pad A"), b("Test Pad B");
    for (Seat seat : {Seat::RedOnly, Seat::BlueOnly}) {
        const Side side = seat == Seat::RedOnly ? Side::Red : Side::Blue;
        SCOPED_TRACE(int(side));
        openWithPads(seat);
        const std::string drives = side == Side::Red ? "drives red" : "drives blue";
        for (const char* name : {"Pad Test Pad A: ", "Pad Test Pad B: "})
            EXPECT_NE(padsText().find(name + drives), std::string::npos) << padsText();
        for (VirtualPad* pad : {&a, &b}) {
            pad->stick(0, -32768);
            // Two ticks must bring two lines, and the second must be this side's tank.
            const std::vector<PositionReport> lines = tick(2);
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_TRUE(isTank(lines[1], side)) << lines[1];
            // The stick is let go, and the ticks are run out, so the next pad starts from a stop.
            pad->rest();
            tickUntilQuiet();
        }
    }
}

TEST_F(PlayPads, APadPulledOutStopsItsTankAtOnceAndAKeyHeldKeepsDriving) {
    auto a = std::make_unique<VirtualPad>("Test Pad A");
    openWithPads();
    a->stick(0, -32768);
    // Stick forward plus d-pad right makes the tank drive and turn, one tank line per tick.
    a->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    ASSERT_EQ(tick(3).size(), 3u);
    // Pulling the pad stops the tank by the very next tick, with no release seen first.
    a->pull();
    EXPECT_TRUE(tick().empty()) << "the tank drove on without its pad";
    // indexOf() gives -1 when the text is absent, so this checks that "standing" is shown.
    EXPECT_NE(window->sideText(Side::Red).indexOf("standing"), -1) << window->sideText(Side::Red).toStdString();

    // A new pad with the same name is plugged in, and a tick lets the window find it.
    a = std::make_unique<VirtualPad>("Test Pad A");
    tick();
    press(Qt::Key_W);
    a->stick(0, -32768);
    ASSERT_EQ(tick().size(), 1u);
    a->pull();
    // The W key still holds the drive, so the tank moves on after the pad that also drove it is
    // gone.
    EXPECT_EQ(tick(2).size(), 2u) << "the W key held still drives";
    release(Qt::Key_W);
    EXPECT_TRUE(tick().empty());
}

TEST_F(PlayPads, PadsDriveNothingWhileTheWindowIsNotActive) {
    VirtualPad a("Test Pad A");
    openWithPads();
    a.stick(0, -32768);
    ASSERT_EQ(tick().size(), 1u);

    QWidget other;
    activateAnother(other);
    EXPECT_TRUE(tick(2).empty()) << "a held stick drove on with the window inactive";
    a.rest();
    // Start, fire and a d-pad turn are all pushed while another window is active. None of them may
    // act.
    a.button(SDL_CONTROLLER_BUTTON_START, true);
    a.button(SDL_CONTROLLER_BUTTON_A, true);
    a.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_TRUE(tick(2).empty()) << "Start, fire or a turn with the window inactive";
    a.rest();
    // The stick is held to the right while the window is inactive, and kept held when it comes
    // back.
    a.stick(32767, 0);
    EXPECT_TRUE(tick().empty());

    window->activateWindow();
    ASSERT_TRUE(processUntil([&] { return window->isActiveWindow(); }));
    const std::vector<PositionReport> lines = tick();
    ASSERT_EQ(lines.size(), 1u) << "a stick held when the window came back drives";
    EXPECT_TRUE(isTank(lines[0], Side::Red)) << lines[0];
    // The held stick turns the tank at once, without being pushed anew.
    EXPECT_NE(lines[0].angle, 0) << "it turns: " << lines[0];
}

} // namespace
} // namespace tankduel::testing
