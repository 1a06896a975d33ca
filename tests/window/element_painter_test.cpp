// Fitting a bitmap into its box, and which elements are drawn at all.

#include "src/window/element_painter.h"

#include <gtest/gtest.h>

#include <limits>

namespace tankduel {
namespace {

struct FitCase {
    const char* name;
    QSizeF bitmap, box;
    qreal scale;
    QRectF expected;
};

TEST(FitBitmapRect, KeepsProportionsCentresAndSnapsToDevicePixels) {
    const FitCase cases[] = {
        // the tank at scale 1: 30 by 29.67 at top 1/6 snaps to the whole box
        {"tank at 1", {90, 89}, {30, 30}, 1, {0, 0, 30, 30}},
        // 44.5 device pixels round half to even: 44, so 88/3 logical
        {"tank at 1.5", {90, 89}, {30, 30}, 1.5, {0, 0, 30, 88.0 / 3}},
        {"tank at 2", {90, 89}, {30, 30}, 2, {0, 0, 30, 29.5}},
        // 89.0 high: top (30 - 89/3)/2 = 1/6, trunc(0.5)/3 = 0
        {"tank at 3", {90, 89}, {30, 30}, 3, {0, 0, 30, 89.0 / 3}},
        // a tall bitmap is fitted by height and centred across
        {"tall bitmap", {10, 40}, {30, 30}, 1, {11, 0, 8, 30}},
        // a small bitmap is scaled up
        {"scaled up", {9, 9}, {30, 30}, 1, {0, 0, 30, 30}},
    };
    for (const FitCase& c : cases) {
        const QRectF got = fitBitmapRect(c.bitmap, c.box, c.scale);
        EXPECT_DOUBLE_EQ(got.left(), c.expected.left()) << c.name;
        EXPECT_DOUBLE_EQ(got.top(), c.expected.top()) << c.name;
        EXPECT_DOUBLE_EQ(got.width(), c.expected.width()) << c.name;
        EXPECT_DOUBLE_EQ(got.height(), c.expected.height()) << c.name;
    }
}

TEST(IsDrawable, SkipsNonFiniteAndFarAwayElementsOnly) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const QRectF area(0, 0, 367, 480);
    struct Case {
        const char* name;
        ElementState element;
        bool drawable;
    };
    const Case cases[] = {
        {"design place", {8, 128, 30, 30, 0}, true},
        {"partly off the left", {-20, 128, 30, 30, 0}, true},
        // the corner of a turned box still reaches into the window
        {"turned corner reaches in", {-34, 100, 30, 30, 45}, true},
        {"wholly off the left", {-40, 100, 30, 30, 45}, false},
        {"far below", {8, 1e30f, 30, 30, 0}, false},
        {"far left", {-1e30f, 128, 30, 30, 0}, false},
        {"huge angle", {8, 128, 30, 30, 1e30f}, true},
        {"infinite x", {inf, 128, 30, 30, 0}, false},
        {"minus infinite y", {8, -inf, 30, 30, 0}, false},
        {"infinite angle", {8, 128, 30, 30, inf}, false},
        {"NaN angle", {8, 128, 30, 30, nan}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isDrawable(c.element, area), c.drawable) << c.name;
}

} // namespace
} // namespace tankduel
