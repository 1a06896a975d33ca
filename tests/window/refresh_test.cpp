// Changes from worker threads reach the window through one queued refresh at
// a time, at most one per display frame, and nothing runs while none arrive.

#include "scene_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <thread>

namespace tankduel::testing {
namespace {

class RefreshTest : public SceneFixture {
protected:
    // Many whole changes from another thread, done before this returns.
    void changeFromWorker(int changes, int firstScore) {
        std::thread worker([&] {
            for (int i = 0; i < changes; ++i) {
                auto edit = model.edit();
                edit.setX(ElementId::Image1, float(i % 100));
                edit.setLabel1(firstScore + i);
            }
        });
        worker.join();
    }
};

TEST_F(RefreshTest, ManyChangesGiveOnePaint) {
    processEventsFor(50); // the first show's paints
    PaintCounter counter(view->field);
    changeFromWorker(1000, 1);
    EXPECT_EQ(view->Label1->text(), "0") << "workers never touch a widget";
    processEventsFor(100);
    EXPECT_EQ(view->Label1->text(), "1000");
    EXPECT_EQ(counter.paints, 1);

    // No traffic, no work.
    processEventsFor(100);
    EXPECT_EQ(counter.paints, 1);
}

TEST_F(RefreshTest, ChangesWithinAFrameWaitForTheNextFrame) {
    view->refreshNow();
    QElapsedTimer sinceRefresh;
    sinceRefresh.start();
    changeFromWorker(1, 7);
    QCoreApplication::processEvents();
    // Only meaningful when this machine got here within the frame.
    if (sinceRefresh.elapsed() < 10) {
        EXPECT_EQ(view->Label1->text(), "0");
    }
    processEventsFor(60);
    EXPECT_EQ(view->Label1->text(), "7");
}

TEST_F(RefreshTest, AngleWithinEpsilonRequestsNoRefresh) {
    place(ElementId::Image2, 280, 128, 45);
    processEventsFor(50);
    PaintCounter counter(view->field);
    place(ElementId::Image2, 280, 128, 45.00005f);
    processEventsFor(60);
    EXPECT_EQ(model.peek()[ElementId::Image2].angle, 45.0f);
    EXPECT_EQ(counter.paints, 0);
}

} // namespace
} // namespace tankduel::testing
