#pragma once
// A bare window of the design's client size with the scene in it, and small
// verbs to change the scene as the message handling does, to wait for what
// the window does with a change, and to read pixels.

#include "src/window/scene/scene_model.h"
#include "src/window/scene_view.h"
#include "tests/support/paint_counter.h"
#include "tests/support/scene_pixels.h"

#include <QEvent>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace tankduel::testing {

// Returns once every paint already scheduled has happened, and the paints
// those lead to. Only posted events are delivered, no timer and no input.
//
// How a widget's update() reaches its paintEvent: it marks the region dirty
// in the window's repaint manager, which posts one QEvent::UpdateRequest to
// the top-level widget at Qt::LowEventPriority unless one is posted already;
// delivering it paints every dirty widget and flushes the backing store
// (update() while painting posts a QEvent::UpdateLater, which calls update()
// again on delivery). Widgets without a native child never go through
// QWindow::requestUpdate() and its timer. So delivering the posted events
// round after round, until a round delivers none, paints all of it.
void flushPaints();

// A clock that moves only when told, for the view's refresh pacing.
class SteppedClock {
public:
    std::chrono::steady_clock::time_point now() const { return now_; }
    void step(std::chrono::nanoseconds by) { now_ += by; }

private:
    std::chrono::steady_clock::time_point now_{std::chrono::hours(1)};
};

class SceneFixture : public ::testing::Test {
protected:
    // The window is shown and exposed, its first paints done.
    SceneFixture();

    // Moves and turns an element as a tank or shell update does.
    void place(Element id, float x, float y, float angle = 0);
    void reveal(Element id);
    void writeLine(std::string_view line);
    // Returns once the refresh that the changes so far requested has run and
    // its paints have happened.
    void waitForRefresh();
    // The window as painted after a refresh from the model.
    QImage grab();

    SceneModel model;
    QWidget window;
    std::unique_ptr<SceneView> view;
    int refreshes = 0; // refreshes of the view since it was made
};

} // namespace tankduel::testing
