#include "tests/window/scene_fixture.h"

#include "src/window/scene/design_geometry.h"
#include "tests/support/hang_guard.h"

#include <QCoreApplication>
#include <QWindow>

#include <cstdlib>

namespace tankduel::testing {

namespace {

// Counts the events delivered to objects of the UI thread.
class DeliveryCounter : public QObject {
public:
    DeliveryCounter() { QCoreApplication::instance()->installEventFilter(this); }
    int delivered = 0;

protected:
    bool eventFilter(QObject*, QEvent*) override {
        ++delivered;
        return false;
    }
};

} // namespace

void flushPaints() {
    DeliveryCounter counter;
    const auto giveUp = hangGuardFromNow();
    do {
        counter.delivered = 0;
        // Delivers what was posted before the call; what those post waits
        // for the next round.
        QCoreApplication::sendPostedEvents();
        if (std::chrono::steady_clock::now() >= giveUp) {
            ADD_FAILURE() << "posted events kept coming";
            return;
        }
    } while (counter.delivered > 0);
}

SceneFixture::SceneFixture() {
    window.resize(design::kClientWidth, design::kClientHeight);
    view = std::make_unique<SceneView>(&window, model);
    QObject::connect(view.get(), &SceneView::refreshed, [this] { ++refreshes; });
    window.show();
    // The platform answers the show with an expose, which paints first.
    EXPECT_TRUE(waitUntil([this] {
        QCoreApplication::processEvents();
        return window.windowHandle() && window.windowHandle()->isExposed();
    })) << "the window was never exposed";
    flushPaints();
}

void SceneFixture::place(Element id, float x, float y, float angle) {
    auto change = model.change();
    change.setX(id, x);
    change.setY(id, y);
    change.setAngle(id, angle);
}

void SceneFixture::reveal(Element id) {
    model.change().makeVisible(id);
}

void SceneFixture::writeLine(std::string_view line) {
    model.change().setEdit1Text(line);
}

void SceneFixture::waitForRefresh() {
    // The pacer may wait for the rest of a frame on a real timer.
    EXPECT_TRUE(waitUntil([this] {
        QCoreApplication::processEvents();
        return !view->pacer().pending();
    })) << "the refresh never ran";
    flushPaints();
}

QImage SceneFixture::grab() {
    view->refreshNow();
    QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.devicePixelRatio(), 1.0) << "the tests expect scale 1";
    return image;
}

} // namespace tankduel::testing
