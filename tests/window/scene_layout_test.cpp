// The window's contents at start and after resizing: the message field and
// score bar follow the width, the labels stand at the ends of the bar, and
// the free elements keep their scene coordinates.

#include "tests/window/scene_fixture.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tankduel::testing {
namespace {

// Text pixels of one colour on the bar: the box around every pixel that is
// at least half way from the bar's fill to `ink` and on the line between the
// two (antialiasing mixes only those).
struct InkBox {
    int left = std::numeric_limits<int>::max(), right = -1, top = std::numeric_limits<int>::max(), bottom = -1;
    bool found() const { return right >= 0; }
};

InkBox findInk(const QImage& image, const QRect& region, QRgb ink) {
    const double dr = qRed(ink) - qRed(kGround), dg = qGreen(ink) - qGreen(kGround), db = qBlue(ink) - qBlue(kGround);
    InkBox box;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const double pr = qRed(p) - qRed(kGround), pg = qGreen(p) - qGreen(kGround), pb = qBlue(p) - qBlue(kGround);
            const double t = (pr * dr + pg * dg + pb * db) / (dr * dr + dg * dg + db * db);
            const double off = std::max({std::abs(pr - t * dr), std::abs(pg - t * dg), std::abs(pb - t * db)});
            if (t < 0.5 || off > 24)
                continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

class SceneLayoutTest : public SceneFixture {};

TEST_F(SceneLayoutTest, StartState) {
    EXPECT_EQ(window.size(), QSize(367, 480));
    EXPECT_EQ(view->Edit1->geometry(), QRect(0, 0, 367, 49));
    EXPECT_TRUE(view->Edit1->text().isEmpty());
    EXPECT_TRUE(view->Edit1->placeholderText().isEmpty());
    EXPECT_FALSE(view->Edit1->isReadOnly());
    EXPECT_EQ(view->Panel1->geometry(), QRect(0, 49, 367, 32));
    EXPECT_EQ(view->Label1->geometry(), QRect(0, 0, 120, 32));
    EXPECT_EQ(view->Label2->geometry(), QRect(247, 0, 120, 32));
    EXPECT_EQ(view->Label1->text(), "0");
    EXPECT_EQ(view->Label2->text(), "0");

    const QImage image = grab();
    expectProbes(image, {
                            {"background", 200, 300, kGround},
                            {"background under the bar", 200, 81, kGround},
                            {"bar top border", 200, 49, kBarBorder},
                            {"bar bottom border", 200, 80, kBarBorder},
                            {"bar right border", 366, 65, kBarBorder},
                            {"bar fill", 200, 65, kGround},
                            // tank pictures: white corner, barrel up, turret, black track outline
                            {"red tank corner", 8, 128, kWhite},
                            {"red barrel", 23, 133, kRedBody},
                            {"beside red barrel", 20, 133, kWhite},
                            {"red turret", 23, 143, kRedBody},
                            {"red track outline", 9, 143, kBlack},
                            {"left of red tank", 7, 143, kGround},
                            {"right of red tank", 38, 143, kGround},
                            {"below red tank", 23, 158, kGround},
                            {"blue tank corner", 280, 128, kWhite},
                            {"blue barrel", 295, 133, kBlueBody},
                            {"beside blue barrel", 298, 133, kWhite},
                            {"blue turret", 295, 143, kBlueBody},
                            {"above blue tank", 295, 127, kGround},
                            // shell markers hidden at their design places
                            {"red shell place", 253, 191, kGround},
                            {"blue shell place", 125, 167, kGround},
                        });

    // "0" in crimson at the left end of the bar, in blue from x 247 on, each
    // vertically centred in the bar.
    const InkBox red = findInk(image, QRect(1, 50, 365, 30), SceneView::kRedLabel);
    const InkBox blue = findInk(image, QRect(1, 50, 365, 30), SceneView::kBlueLabel);
    ASSERT_TRUE(red.found());
    ASSERT_TRUE(blue.found());
    EXPECT_LE(red.left, 3);
    EXPECT_LT(red.right, 20);
    EXPECT_GE(blue.left, 247);
    EXPECT_LE(blue.left, 250);
    EXPECT_LT(blue.right, 267);
    EXPECT_NEAR((red.top + red.bottom) / 2.0, 65, 2.5);
    EXPECT_NEAR((blue.top + blue.bottom) / 2.0, 65, 2.5);
}

TEST_F(SceneLayoutTest, ResizeMovesOnlyTheAlignedElements) {
    reveal(Element::RedShell);
    reveal(Element::BlueShell);
    const SceneSnapshot before = model.peek();
    struct Size {
        int width, height;
    };
    // 200 wide: the labels overlap and Label2 is drawn over Label1.
    for (Size s : {Size{500, 300}, Size{200, 100}, Size{367, 480}}) {
        window.resize(s.width, s.height);
        QCoreApplication::processEvents();
        SCOPED_TRACE(::testing::Message() << s.width << " x " << s.height);
        EXPECT_EQ(view->Edit1->geometry(), QRect(0, 0, s.width, 49));
        EXPECT_EQ(view->Panel1->geometry(), QRect(0, 49, s.width, 32));
        EXPECT_EQ(view->Label1->geometry(), QRect(0, 0, 120, 32));
        EXPECT_EQ(view->Label2->geometry(), QRect(s.width - 120, 0, 120, 32));
        EXPECT_EQ(view->field->geometry(), QRect(0, 0, s.width, s.height));
    }
    const SceneSnapshot after = model.peek();
    for (int i = 0; i < kElementCount; ++i) {
        EXPECT_EQ(after.elements[i].x, before.elements[i].x);
        EXPECT_EQ(after.elements[i].y, before.elements[i].y);
    }

    window.resize(500, 300);
    QCoreApplication::processEvents();
    const QImage image = grab();
    ASSERT_EQ(image.size(), QSize(500, 300));
    EXPECT_TRUE(colourNear(image, 499, 65, kBarBorder));
    EXPECT_TRUE(colourNear(image, 450, 65, kGround));
    const InkBox blue = findInk(image, QRect(1, 50, 498, 30), SceneView::kBlueLabel);
    ASSERT_TRUE(blue.found());
    EXPECT_GE(blue.left, 380);
    EXPECT_LE(blue.left, 383);
    // the free elements stand where they stood
    EXPECT_TRUE(colourNear(image, 23, 143, kRedBody));
    EXPECT_TRUE(colourNear(image, 295, 143, kBlueBody));
    EXPECT_TRUE(colourNear(image, 253, 191, kRedShellFill));
    EXPECT_TRUE(colourNear(image, 125, 167, kBlueShellFill));
}

} // namespace
} // namespace tankduel::testing
