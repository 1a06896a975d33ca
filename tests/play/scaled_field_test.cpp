// The field as the play and watch windows show it: scaled with the window,
// its proportions kept; the tank pictures drawn from their bitmaps, pixel
// for pixel at three times the design's size and in whole blocks at six; the
// score over it, named and large; F11 full screen and back.

#include "src/client/play/field_column.h"
#include "src/client/play/hit_effects.h"
#include "src/client/play/scaled_field.h"
#include "src/client/play/watch_window.h"
#include "src/watch/watch_stream.h"
#include "src/window/tank_bitmaps.h"
#include "tests/play/play_fixture.h"
#include "tests/support/scene_pixels.h"
#include "tests/support/server_lines.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>

#include <cmath>

namespace tankduel::testing {
namespace {

// Repaints synchronously before grabbing, so the image holds the field's current state; RGB32
// drops alpha for the colour comparisons.
QImage shown(ScaledField& field) {
    field.repaint();
    return field.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The bounding box of the pixels in `area` unlike the ground.
QRect inkBox(const QImage& image, QRect area, QRgb ground = kGround) {
    // Starts as a null rect and grows by uniting one-pixel rects, so it stays empty when every
    // pixel lies within 2 of the ground.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!colourNear(image, x, y, ground, 2))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The bitmap's pixel as it shows over the ground.
QRgb overGround(QRgb premultiplied) {
    // Composites a premultiplied pixel over a 0xF0 grey ground: a transparent pixel (alpha 0)
    // gives 0xF0 in each channel, an opaque one (alpha 255) keeps its own colour.
    const int a = qAlpha(premultiplied);
    auto mix = [&](int c, int g) { return c + g * (255 - a) / 255; };
    return qRgb(mix(qRed(premultiplied), 0xF0), mix(qGreen(premultiplied), 0xF0), mix(qBlue(premultiplied), 0xF0));
}

// Bitmap pixels not shown as an exact block of `block` by `block` device pixels.
int unlikeTheBitmap(const QImage& image, QPoint corner, const QImage& bitmap, int block) {
    // Bitmap pixel (x, y) covers the block starting at corner + (x, y) * block; each device pixel
    // in it that is not within 1 of the composited colour adds one.
    int unlike = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            for (int dy = 0; dy < block; ++dy)
                for (int dx = 0; dx < block; ++dx)
                    unlike += !colourNear(image, corner.x() + x * block + dx, corner.y() + y * block + dy,
                                          overGround(bitmap.pixel(x, y)), 1);
    return unlike;
}

class ScaledFieldTest : public PlayFixture {};

TEST_F(ScaledFieldTest, TheTanksBoxScalesWithTheFieldWhoseProportionsStay) {
    open();
    struct Case {
        QSize window;
        qreal scale;
    };
    // The scale is the smaller of width / 367 and height / 480: 1000x720 gives min(2.72, 1.5) =
    // 1.5, 734x2000 gives min(2, 4.17) = 2, and 250x300 gives min(0.68, 0.625) = 0.625.
    const Case cases[] = {
        {{367, 480}, 1}, {{734, 960}, 2}, {{1000, 720}, 1.5}, {{734, 2000}, 2}, {{250, 300}, 0.625},
    };
    ScaledField& field = window->screen();
    for (const Case& c : cases) {
        field.resize(c.window);
        EXPECT_DOUBLE_EQ(field.scale(), c.scale) << c.window.width() << "x" << c.window.height();
        const QRect rect = field.fieldRect();
        // Sizes are rounded: at 0.625 the field is 229x300, from 229.375 and 300.
        EXPECT_EQ(rect.size(), QSize(std::lround(367 * c.scale), std::lround(480 * c.scale)));
        EXPECT_EQ(rect.center(), QRect(QPoint(0, 0), c.window).center()) << "the field in the middle";
        const QImage image = shown(field);
        // The red tank's start box (8, 128, 30, 30), with room around it.
        const QRect around =
            QRectF(rect.left() + 2 * c.scale, rect.top() + 120 * c.scale, 44 * c.scale, 46 * c.scale).toRect();
        const QRect tank = inkBox(image, around);
        // Tolerances of 1.5 and 2 allow for rounding at fractional scales such as 0.625 and 1.5.
        EXPECT_NEAR(tank.left(), rect.left() + 8 * c.scale, 1.5) << c.scale;
        EXPECT_NEAR(tank.top(), rect.top() + 128 * c.scale, 1.5) << c.scale;
        EXPECT_NEAR(tank.width(), 30 * c.scale, 2) << c.scale;
        EXPECT_NEAR(tank.height(), 30 * c.scale, 2) << c.scale;
        // A margin exists only on an axis the field does not fill: at 367x480 neither check runs,
        // at 1000x720 (field 551x720) only the left one does.
        if (rect.left() > 0) {
            EXPECT_TRUE(colourNear(image, rect.left() - 1, rect.center().y(), ScaledField::kMargin)) << "margin";
        }
        if (rect.top() > 0) {
            EXPECT_TRUE(colourNear(image, rect.center().x(), rect.top() - 1, ScaledField::kMargin)) << "margin";
        }
    }
}

TEST_F(ScaledFieldTest, AtThreeTimesTheDesignsSizeTheBitmapShowsPixelForPixelAndInBlocksAtSix) {
    open();
    ScaledField& field = window->screen();
    for (int times : {3, 6}) {
        // Exact multiples give scales of 3 and 6, so each bitmap pixel shows as 1 and as a 2 by 2
        // block of device pixels.
        field.resize(367 * times, 480 * times);
        const QImage image = shown(field);
        const QPoint origin = field.fieldRect().topLeft();
        // Red at (8, 128) and blue at (280, 128), the 89-row bitmap from the
        // box's top.
        const int block = times / 3;
        EXPECT_EQ(unlikeTheBitmap(image, origin + QPoint(8, 128) * times, tankBitmap(Side::Red), block), 0)
            << "red at " << times << "x";
        EXPECT_EQ(unlikeTheBitmap(image, origin + QPoint(280, 128) * times, tankBitmap(Side::Blue), block), 0)
            << "blue at " << times << "x";
    }
    // Turned a quarter, still square to the pixels: the same pixels, turned.
    ASSERT_EQ(turnTo(Side::Red, 90), 90);
    // Pushes the turned tank to the view before the resize and repaint, so the grab shows it
    // turned.
    window->field().view().refreshNow();
    field.resize(367 * 3, 480 * 3);
    const QImage image = shown(field);
    // Rotating the bitmap makes its rows columns; the check below places it one pixel in from the
    // box's left and at its top.
    const QImage turned = tankBitmap(Side::Red).transformed(QTransform().rotate(90));
    const QPoint box = field.fieldRect().topLeft() + QPoint(8, 128) * 3;
    // The 89 columns turned from the rows, in the 90-pixel box.
    int unlike = 0;
    for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x)
            unlike += !colourNear(image, box.x() + 1 + x, box.y() + y, overGround(turned.pixel(x, y)), 1);
    EXPECT_EQ(unlike, 0) << "turned 90 degrees at 3x";
}

TEST_F(ScaledFieldTest, TheScoreNamesTheSidesInTheirColoursAtATwelfthOfTheFieldsHeight) {
    open();
    ScaledField& field = window->screen();
    EXPECT_EQ(field.scoreText(), "Red 0 : 0 Blue");
    ASSERT_EQ(turnTo(Side::Red, 90), 90);
    tap(Qt::Key_Space);
    tickUntilQuiet();
    window->field().view().refreshNow();
    EXPECT_EQ(field.scoreText(), "Red 1 : 0 Blue");
    // Runs the hit effects through all their frames before the band's pixels are read.
    for (int frame = 0; frame < HitEffects::kFrames; ++frame)
        window->field().effects().advanceFrame();

    for (QSize size : {QSize(459, 600), QSize(1920, 1080)}) {
        field.resize(size);
        const QImage image = shown(field);
        const QRect rect = field.fieldRect();
        // The band is the top 81 design px, scaled: at 459x600 the scale is 1.25 and each label
        // must be at least 600 / 12 = 50 px tall; at 1920x1080 the scale is 2.25 and the minimum
        // is 90.
        const QRect band(rect.left(), rect.top(), rect.width(), int(81 * field.scale()));
        QRect red, blue;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x) {
                // A tolerance of 40 counts pixels near, not only equal to, the label colours.
                if (colourNear(image, x, y, MatchField::kRedLabel, 40))
                    red |= QRect(x, y, 1, 1);
                if (colourNear(image, x, y, MatchField::kBlueLabel, 40))
                    blue |= QRect(x, y, 1, 1);
            }
        EXPECT_GE(red.height(), rect.height() / 12) << "red at " << size.width();
        EXPECT_GE(blue.height(), rect.height() / 12) << "blue at " << size.width();
        EXPECT_LT(red.right(), blue.left()) << "red on the left, blue on the right";
        EXPECT_GT(red.left(), band.left()) << "clear of the edge";
        EXPECT_LT(blue.right(), band.right()) << "clear of the edge";
    }
}

// The region of each paint of a widget, joined.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
    QRegion region;

protected:
    // Returning false lets every paint still reach the widget; the filter only records its region.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// A QRegion's rectangles do not overlap, so their areas sum to the region's area.
int areaOf(const QRegion& region) {
    int area = 0;
    for (const QRect& r : region)
        area += r.width() * r.height();
    return area;
}

TEST_F(ScaledFieldTest, AMoveRepaintsWhereTheTankLeftAndEnteredAndAScoreTheBand) {
    open();
    ScaledField& field = window->screen();
    PaintedRegion painted(&field);
    // Lets the pending paints run and then clears the record, so only paints caused by the move
    // are counted.
    QCoreApplication::processEvents();
    painted.region = QRegion();
    press(Qt::Key_W);
    tick(5); // red up 10 px
    release(Qt::Key_W);
    window->field().view().refreshNow();
    ASSERT_TRUE(processUntil([&] { return !painted.region.isEmpty(); }));
    const qreal s = field.scale();
    const QPoint corner = field.fieldRect().topLeft();
    // Both the old box at y 128 and the new one at 118, each scaled and offset by the field's
    // corner, must lie in the painted region.
    for (QRectF box : {QRectF(8, 128, 30, 30), QRectF(8, 118, 30, 30)})
        EXPECT_TRUE(painted.region.contains(QRectF(corner + box.topLeft() * s, box.size() * s).toRect()))
            << "the tank's box at " << box.y();
    // The repainted area must stay under a tenth of the widget's.
    EXPECT_LT(areaOf(painted.region), areaOf(field.rect()) / 10) << "a move repaints the whole field";

    painted.region = QRegion();
    ASSERT_EQ(turnTo(Side::Red, 90), 90);
    tap(Qt::Key_Space);
    tickUntilQuiet();
    window->field().view().refreshNow();
    // Waits until the hit is scored and something has painted; processEvents then lets any further
    // score paints land.
    ASSERT_TRUE(processUntil([&] { return field.score().red == 1 && !painted.region.isEmpty(); }));
    QCoreApplication::processEvents();
    // The top 40 device pixels across the whole field width must be in the painted region.
    EXPECT_TRUE(painted.region.contains(QRect(field.fieldRect().topLeft(), QSize(field.fieldRect().width(), 40))))
        << "the score band";
}

TEST(ScaledFieldScore, LongScoresNarrowToFitAcrossAndAnUnknownOneShowsDashes) {
    QWidget stage;
    stage.resize(367, 480);
    SceneModel scene;
    SceneView view(&stage, scene, SceneView::MessageField::None);
    // A parentless field following a plain SceneView, sized 367x480 so the scale is 1 and the band
    // spans columns 0 to 366.
    ScaledField field(nullptr);
    field.follow(view);
    field.resize(367, 480);
    {
        // The Change lives only inside the braces, so it has ended before the view refreshes.
        SceneModel::Change change = scene.change();
        change.setLabel(Side::Red, 1234);
        change.setLabel(Side::Blue, 56789);
    }
    view.refreshNow();
    EXPECT_EQ(field.scoreText(), "Red 1234 : 56789 Blue");
    const QImage image = shown(field);
    // The labels' ink must start after column 0 and end before column 366, so the narrowed text
    // fits across the band.
    QRect ink = inkBox(image, QRect(0, 0, 367, 80));
    EXPECT_GT(ink.left(), 0);
    EXPECT_LT(ink.right(), 366);
    // Just inside the ink's left edge, row 0 must still be ground, so no glyph reaches the band's
    // top edge.
    EXPECT_TRUE(colourNear(image, ink.left() + 1, 0, kGround)) << "nothing cut at the band's top";

    // The Unknown state replaces both numbers with a dash.
    field.setScoreState(ScoreShown::State::Unknown);
    EXPECT_EQ(field.scoreText(), "Red - : - Blue");
}
} // namespace
} // namespace tankduel::testing
