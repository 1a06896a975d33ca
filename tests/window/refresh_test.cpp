// Changes from worker threads reach the window through one queued refresh at
// a time, at most one per display frame, and nothing runs while none arrive.

#include "tests/window/scene_fixture.h"

#include <chrono>
#include <iostream>
#include <thread>

namespace tankduel::testing {
namespace {

using namespace std::chrono_literals;

class RefreshTest : public SceneFixture {
protected:
    RefreshTest() {
        // A blinking cursor would repaint the field by itself.
        view->Edit1->clearFocus();
        flushPaints();
    }

    // Whole changes from another thread, done before this returns; the
    // last one shows `lastScore`.
    void changeFromWorker(int changes, int lastScore) {
        std::thread worker([&] {
            for (int score = lastScore - changes + 1; score <= lastScore; ++score) {
                auto change = model.change();
                change.setX(Element::RedTank, float(score % 100));
                change.setLabel(Side::Red, score);
            }
        });
        worker.join();
    }

    // From now on the pacer reads `clock`, and only the test ends a frame.
    void stepTheClockByHand() {
        view->pacer().setClock([this] { return clock.now(); });
    }
    QString shownScore() const { return view->Label1->text(); }

    SteppedClock clock;
};

TEST_F(RefreshTest, ManyChangesGiveOnePaint) {
    PaintCounter counter(view->field);
    const int before = refreshes;
    changeFromWorker(1000, 1000);
    EXPECT_EQ(shownScore(), "0") << "workers never touch a widget";
    EXPECT_TRUE(view->pacer().pending());
    const auto changed = std::chrono::steady_clock::now();
    waitForRefresh();
    const auto painted = std::chrono::steady_clock::now();
    std::cout << "[ figure   ] changes to painted: "
              << std::chrono::duration<double, std::milli>(painted - changed).count() << " ms (a display frame: "
              << std::chrono::duration<double, std::milli>(view->pacer().frameLength()).count() << " ms)\n";
    EXPECT_EQ(shownScore(), "1000");
    EXPECT_EQ(refreshes - before, 1);
    EXPECT_EQ(counter.paints, 1);

    // No traffic, no work: nothing queued, no timer armed, no paint waiting.
    EXPECT_FALSE(view->pacer().pending());
    EXPECT_FALSE(view->pacer().timerArmed());
    flushPaints();
    EXPECT_EQ(refreshes - before, 1);
    EXPECT_EQ(counter.paints, 1);
}

TEST_F(RefreshTest, ChangesWithinAFrameWaitForTheNextFrame) {
    stepTheClockByHand();
    const std::chrono::nanoseconds frame = view->pacer().frameLength();
    ASSERT_GT(frame, 1ns);
    struct Case {
        const char* what;
        int frames, nanoseconds; // from the last refresh to the change
        bool waits;              // for the rest of the frame
    };
    const Case cases[] = {
        {"as the frame starts", 0, 0, true},
        {"half way through it", 0, int(frame.count() / 2), true},
        {"a nanosecond before it ends", 1, -1, true},
        {"as it ends", 1, 0, false},
        {"frames later", 5, 0, false},
    };
    int score = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->refreshNow();
        const auto frameStart = clock.now();
        const int before = refreshes;
        clock.step(c.frames * frame + std::chrono::nanoseconds(c.nanoseconds));
        changeFromWorker(1, ++score);
        // Delivers the queued call, which refreshes or arms the frame timer.
        flushPaints();
        if (!c.waits) {
            EXPECT_EQ(shownScore(), QString::number(score));
            EXPECT_EQ(refreshes - before, 1);
            EXPECT_FALSE(view->pacer().timerArmed());
            EXPECT_FALSE(view->pacer().pending());
            continue;
        }
        EXPECT_EQ(shownScore(), QString::number(score - 1));
        EXPECT_TRUE(view->pacer().timerArmed());
        // More changes in the same frame ride on the refresh already pending.
        score += 3;
        changeFromWorker(3, score);
        flushPaints();

        // A timer that fires before the frame is over waits for the rest.
        clock.step(frameStart + frame - 1ns - clock.now());
        view->pacer().frameTimerFired();
        flushPaints();
        EXPECT_EQ(shownScore(), QString::number(score - 4)) << "shown before the frame ended";
        EXPECT_EQ(refreshes, before);
        EXPECT_TRUE(view->pacer().timerArmed());

        clock.step(1ns);
        view->pacer().frameTimerFired();
        EXPECT_EQ(shownScore(), QString::number(score));
        EXPECT_EQ(refreshes - before, 1) << "one refresh for all the frame's changes";
        EXPECT_FALSE(view->pacer().timerArmed());
        EXPECT_FALSE(view->pacer().pending());
        flushPaints();
        EXPECT_EQ(refreshes - before, 1);
    }
}

TEST_F(RefreshTest, AngleWithinEpsilonRequestsNoRefresh) {
    place(Element::BlueTank, 280, 128, 45);
    waitForRefresh();
    PaintCounter counter(view->field);
    const int before = refreshes;
    place(Element::BlueTank, 280, 128, 45.00005f);
    EXPECT_FALSE(view->pacer().pending());
    flushPaints();
    EXPECT_EQ(model.peek()[Element::BlueTank].angle, 45.0f);
    EXPECT_EQ(refreshes, before);
    EXPECT_EQ(counter.paints, 0);
}

} // namespace
} // namespace tankduel::testing
