// What a pad's inputs hold, without SDL: the stick's dead zone and its eight
// sectors, the d-pad and buttons, the trigger's two thresholds; and which
// side each pad drives as pads come and go.

#include "src/client/pad/pad_controls.h"
#include "src/client/pad/pad_seats.h"

#include <gtest/gtest.h>

namespace tankduel::testing {
namespace {

constexpr ControlSet kForward = bit(Control::Forward), kBack = bit(Control::Back), kLeft = bit(Control::TurnLeft),
                     kRight = bit(Control::TurnRight), kFire = bit(Control::Fire);

TEST(PadControls, TheStickRestsInItsDeadZoneAndPointsIntoEightSectors) {
    struct Case {
        int x, y;
        ControlSet held;
    };
    const Case cases[] = {
        {0, 0, 0},
        {7000, -3000, 0},     // a worn stick resting off centre
        {5600, -5600, 0},     // both axes well off centre, still inside the circle
        {0, -8100, kForward}, // just out of it
        {0, -32768, kForward},
        {0, 32767, kBack},
        {-32768, 0, kLeft},
        {32767, 0, kRight},
        {23170, -23170, kForward | kRight}, // the diagonals
        {-23170, -23170, kForward | kLeft},
        {23170, 23170, kBack | kRight},
        {-23170, 23170, kBack | kLeft},
        {12000, -30000, kForward}, // off straight by less than an eighth of a turn
        {14000, -30000, kForward | kRight},
        {-30000, 12000, kLeft},
        {-30000, 14000, kBack | kLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stick at " << c.x << ", " << c.y);
        PadState state;
        state.leftX = c.x;
        state.leftY = c.y;
        EXPECT_EQ(int(heldControls(state)), int(c.held));
    }
}

TEST(PadControls, TheDPadAndTheButtonsHoldWithTheStick) {
    PadState state;
    state.up = state.right = true;
    EXPECT_EQ(int(heldControls(state)), int(kForward | kRight));
    state = {};
    state.down = state.left = true;
    state.south = true;
    EXPECT_EQ(int(heldControls(state)), int(kBack | kLeft | kFire));
    state = {};
    state.start = true;
    EXPECT_EQ(int(heldControls(state)), 0) << "Start is no control of a tank";
    state.leftY = -32768;
    state.down = true; // stick and d-pad disagree: both held, as two keys are
    EXPECT_EQ(int(heldControls(state)), int(kForward | kBack));
}

TEST(PadControls, TheTriggerFiresPastHalfWayAndLetsGoUnderAQuarter) {
    const struct {
        int trigger;
        bool fires;
    } pulls[] = {{0, false},   {8000, false}, {16000, false}, {16384, true}, {12000, true},
                 {8192, true}, {8191, false}, {16000, false}, {32767, true}, {0, false}};
    PadState state;
    for (const auto& pull : pulls) {
        SCOPED_TRACE(pull.trigger);
        state.rightTrigger = pull.trigger;
        judgeTrigger(state);
        EXPECT_EQ(bool(heldControls(state) & kFire), pull.fires);
    }
}

TEST(PadSeats, FirstPadRedSecondBlueASpareTakesAFreedSide) {
    PadSeats seats(Seat::HotSeat);
    seats.add(10, "A");
    seats.add(11, "B");
    seats.add(12, "C");
    seats.add(10, "A again"); // SDL told it twice
    ASSERT_EQ(seats.pads().size(), 3u);
    EXPECT_EQ(seats.sideOf(10), Side::Red);
    EXPECT_EQ(seats.sideOf(11), Side::Blue);
    EXPECT_EQ(seats.sideOf(12), std::nullopt) << "a third pad drives nothing";

    EXPECT_EQ(seats.remove(10), 12) << "the spare takes red";
    EXPECT_EQ(seats.sideOf(12), Side::Red);
    EXPECT_EQ(seats.remove(11), std::nullopt) << "no spare left";
    seats.add(13, "D");
    EXPECT_EQ(seats.sideOf(13), Side::Blue) << "blue is the free side";
    EXPECT_EQ(seats.remove(99), std::nullopt);
    EXPECT_EQ(seats.sideOf(10), std::nullopt) << "a pulled pad drives nothing";
}

TEST(PadSeats, InAOneSideSeatEveryPadDrivesThatSide) {
    for (Seat seat : {Seat::RedOnly, Seat::BlueOnly}) {
        const Side side = seat == Seat::RedOnly ? Side::Red : Side::Blue;
        PadSeats seats(seat);
        for (std::int32_t id = 0; id < 3; ++id)
            seats.add(id, "pad");
        for (std::int32_t id = 0; id < 3; ++id)
            EXPECT_EQ(seats.sideOf(id), side) << id;
    }
}

} // namespace
} // namespace tankduel::testing
