// The playing field repaints only where an element left or entered: what lies
// below it, the message field above all, is repainted only when an element
// crosses it, and what reaches the screen still matches a full repaint.

#include "tests/window/scene_fixture.h"

#include <QEvent>
#include <QScreen>

#include <functional>

namespace tankduel::testing {
namespace {

class OverlayUpdateTest : public SceneFixture {
protected:
    OverlayUpdateTest() {
        // A blinking cursor would repaint the message field by itself.
        view->Edit1->clearFocus();
        settle();
    }

    // Refreshes and lets the scheduled paints reach the backing store.
    void settle() {
        view->refreshNow();
        flushPaints();
    }

    // What the last paints left on screen, unlike grab(), which paints anew.
    QImage onScreen() {
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(OverlayUpdateTest, MessageFieldRepaintsOnlyWhenAnElementCrossesIt) {
    struct Case {
        const char* what;
        std::function<void()> before, change;
        bool repainted;
    };
    auto nothing = [] {};
    const Case cases[] = {
        {"nothing changes", nothing, nothing, false},
        {"a label changes", nothing, [this] { model.change().setLabel(Side::Red, 7); }, false},
        {"a tank moves far below", nothing, [this] { place(Element::RedTank, 8, 300); }, false},
        {"a hidden shell moves into it", nothing, [this] { place(Element::RedShell, 100, 10); }, false},
        {"a tank moves into it", nothing, [this] { place(Element::RedTank, 100, 10); }, true},
        {"a tank leaves it", [this] { place(Element::RedTank, 100, 10); },
         [this] { place(Element::RedTank, 100, 300); }, true},
        {"a shell appears in it", [this] { place(Element::RedShell, 100, 10); }, [this] { reveal(Element::RedShell); },
         true},
        // Unturned, the box with its margin ends below the field's 49 rows;
        // turned, its corner reaches into them.
        {"a tank just below it turns", [this] { place(Element::RedTank, 100, 55); },
         [this] { place(Element::RedTank, 100, 55, 45); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(Element::RedTank, 8, 128); // its start, clear of the field
        c.before();
        settle();
        PaintCounter counter(view->Edit1);
        c.change();
        settle();
        EXPECT_EQ(counter.paints > 0, c.repainted);
    }
}

TEST_F(OverlayUpdateTest, ScreenMatchesAFullRepaintAfterEachChange) {
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"tank turned", [this] { place(Element::RedTank, 100, 200, 45); }},
        {"turned tank moved", [this] { place(Element::RedTank, 200, 350, 45); }},
        {"tank into the message field", [this] { place(Element::BlueTank, 150, 20, 30); }},
        {"tank under the score bar", [this] { place(Element::BlueTank, 150, 60, 200); }},
        {"shell shown and turned",
         [this] {
             place(Element::BlueShell, 120, 240, 90);
             reveal(Element::BlueShell);
         }},
        {"shell over a tank", [this] { place(Element::BlueShell, 205, 355, 10); }},
        {"tank partly out of the window", [this] { place(Element::RedTank, 350, 470, 45); }},
        {"shell back in the open", [this] { place(Element::BlueShell, 40, 300); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        settle();
        const QImage shown = onScreen();
        const QImage full = grab();
        ASSERT_EQ(shown.size(), full.size());
        int differing = 0;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                if (!colourNear(shown, x, y, full.pixel(x, y)) && ++differing <= 5)
                    ADD_FAILURE() << colourNear(shown, x, y, full.pixel(x, y)).message();
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(OverlayUpdateTest, MovedTurnedTankLeavesNoCorner) {
    place(Element::RedTank, 100, 200, 45);
    settle();
    // The corner above the centre (115, 215) lies beyond the unturned box.
    ASSERT_TRUE(colourNear(onScreen(), 115, 196, kWhite));
    place(Element::RedTank, 200, 350, 45);
    settle();
    const QImage shown = onScreen();
    EXPECT_TRUE(colourNear(shown, 115, 196, kGround)) << "old corner";
    EXPECT_TRUE(colourNear(shown, 115, 215, kGround)) << "old centre";
    EXPECT_TRUE(colourNear(shown, 215, 346, kWhite)) << "new corner";
    EXPECT_FALSE(colourNear(shown, 215, 365, kGround)) << "new centre";
}

TEST_F(OverlayUpdateTest, FirstElementsAfterConstructionAreDrawn) {
    // A second layer built over the shown window; the model's tanks start at
    // (8, 128) and (280, 128).
    FieldOverlay layer(&window);
    layer.setGeometry(window.rect());
    layer.show();
    view->field->hide();
    flushPaints();
    ASSERT_TRUE(colourNear(onScreen(), 23, 143, kGround));
    layer.setElements(model.snapshot());
    flushPaints();
    const QImage shown = onScreen();
    EXPECT_FALSE(colourNear(shown, 23, 143, kGround)) << "red tank";
    EXPECT_FALSE(colourNear(shown, 295, 143, kGround)) << "blue tank";
}

} // namespace
} // namespace tankduel::testing
