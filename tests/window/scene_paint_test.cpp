// Painting of the free elements: turning, the shell marker's shape, the
// paint order against the message field, the score bar and each other, and
// values that cannot be drawn.

#include "tests/window/scene_fixture.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QStringList>
#include <QtGlobal>

#include <limits>

namespace tankduel::testing {
namespace {

class ScenePaintTest : public SceneFixture {};

TEST_F(ScenePaintTest, TankTurnedByNinetyPointsItsBarrelRight) {
    place(Element::RedTank, 8, 128, 90);
    // Turning changes only the angle: the box keeps its corner and its 30 by 30 size, so the
    // centre stays at (8 + 15, 128 + 15) = (23, 143), the point the probes below are measured
    // from.
    const ElementState e = model.peek()[Element::RedTank];
    EXPECT_EQ(e.x, 8);
    EXPECT_EQ(e.y, 128);
    EXPECT_EQ(e.width, 30);
    EXPECT_EQ(e.height, 30);
    expectProbes(grab(), {
                             // the barrel runs right from the centre (23, 143)
                             {"barrel", 34, 143, kRedBody},
                             {"above barrel", 34, 140, kWhite},
                             {"below barrel", 34, 146, kWhite},
                             {"where the barrel stood", 23, 133, kRedBody}, // now a track
                             {"beside where it stood", 20, 133, kRedBody},
                             // the turned square still covers its box
                             {"top left", 8, 128, kWhite},
                             {"left of box", 7, 143, kGround},
                             {"right of box", 38, 143, kGround},
                             {"above box", 23, 127, kGround},
                             {"below box", 23, 158, kGround},
                         });
}

TEST_F(ScenePaintTest, TankBitmapIsSnappedToDevicePixels) {
    // render() below does not go through grab(), so the view is refreshed from the model here
    // instead.
    view->refreshNow();
    struct Case {
        qreal scale;
        int right, bottom; // last device pixel covered from the box's corner
    };
    // At 1 the bitmap fills the 30 by 30 box; at 1.5 it covers 30 by 88/3.
    for (Case c : {Case{1, 37, 157}, Case{1.5, 56, 235}}) {
        // The image holds device pixels and the ratio lets the window paint in its own
        // coordinates: at 1.5 it is 551 by 720, the 550.5 width rounded by toSize().
        QImage image((QSizeF(367, 480) * c.scale).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(c.scale);
        window.render(&image);
        // At 1.5 the box corner (8, 128) lands on device pixel (12, 192) and the centre column 23
        // on 34, since int() truncates 34.5.
        const int left = int(8 * c.scale), top = int(128 * c.scale), middle = int(23 * c.scale);
        SCOPED_TRACE(c.scale);
        EXPECT_TRUE(colourNear(image, left, top, kWhite));
        EXPECT_TRUE(colourNear(image, left - 1, top, kGround));
        EXPECT_TRUE(colourNear(image, left, top - 1, kGround));
        // The last covered row holds white and the row after it is pure ground: at 1.5 rows 192 to
        // 235 make 44 device rows, or 88/3 in window units, so the bitmap ends on a whole device
        // row.
        EXPECT_TRUE(colourNear(image, left, c.bottom, kWhite));
        EXPECT_TRUE(colourNear(image, left, c.bottom + 1, kGround));
        EXPECT_TRUE(colourNear(image, middle, c.bottom + 1, kGround));
        // Column 56 at 1.5 gives 12 to 56, 45 device pixels, the full 30 units; the check only
        // asks that this column is not ground and that the next one is.
        EXPECT_FALSE(colourNear(image, c.right, int(143 * c.scale), kGround));
        EXPECT_TRUE(colourNear(image, c.right + 1, int(143 * c.scale), kGround));
    }
}

TEST_F(ScenePaintTest, TankTurnsClockwiseForPositiveAngles) {
    struct Case {
        float angle;
        int barrelX, barrelY; // a barrel pixel 11 from the centre (23, 143)
        bool across;          // the barrel lies across the screen
    };
    // 180 points the barrel down, 11 below the centre at y 154; -90 lands where 270 does, to the
    // left at x 12; 450 lands where 90 does, to the right as in the first test.
    const Case cases[] = {{180, 22, 154, false}, {270, 12, 142, true}, {-90, 12, 142, true}, {450, 34, 143, true}};
    for (const Case& c : cases) {
        place(Element::RedTank, 8, 128, c.angle);
        const QImage image = grab();
        SCOPED_TRACE(c.angle);
        EXPECT_TRUE(colourNear(image, c.barrelX, c.barrelY, kRedBody));
        // white on both sides of the thin barrel
        const int sideX = c.across ? 0 : 3, sideY = c.across ? 3 : 0;
        // The side offset of 3 is taken across the barrel's width: up and down for a barrel lying
        // across the screen, left and right for an upright one.
        EXPECT_TRUE(colourNear(image, c.barrelX - sideX, c.barrelY - sideY, kWhite));
        EXPECT_TRUE(colourNear(image, c.barrelX + sideX, c.barrelY + sideY, kWhite));
    }
}

TEST_F(ScenePaintTest, ShellTurnedByNinetyLiesAcrossItsCentre) {
    // The shell's box at angle 0 is 10 by 15 from its corner, as the next test shows, so its
    // centre is (105, 107.5); turning swaps the extents about that centre, not about the corner.
    place(Element::RedShell, 100, 100, 90);
    // The shell markers start hidden, so nothing would be drawn at these points without this.
    reveal(Element::RedShell);
    const QImage image = grab();
    // 15 wide and 10 high about (105, 107.5): x 97.5 to 112.5, y 102.5 to 112.5
    expectProbes(image, {
                            {"centre", 105, 107, kRedShellFill},
                            {"left inside", 99, 107, kRedShellFill},
                            {"right inside", 110, 107, kRedShellFill},
                            {"top inside", 105, 104, kRedShellFill},
                            {"bottom inside", 105, 110, kRedShellFill},
                            {"left outside", 96, 107, kGround},
                            {"right outside", 113, 107, kGround},
                            {"top outside", 105, 101, kGround},
                            {"bottom outside", 105, 113, kGround},
                        });
    // the black outline runs along the inside of the box
    for (QPoint p : {QPoint(98, 107), QPoint(112, 107), QPoint(105, 103), QPoint(105, 112)}) {
        // These points lie one pixel in from the fractional edges, so only a ceiling on the
        // brightest channel is checked rather than exact black.
        const QRgb c = image.pixel(p);
        EXPECT_LT(qMax(qRed(c), qMax(qGreen(c), qBlue(c))), 190) << p.x() << ", " << p.y();
    }
}

TEST_F(ScenePaintTest, ShellAtAngleZeroStandsUpright) {
    // The angle defaults to 0.
    place(Element::BlueShell, 100, 100);
    reveal(Element::BlueShell);
    // 10 wide and 15 high: x 100 to 110, y 100 to 115
    expectProbes(grab(), {
                             {"centre", 105, 107, kBlueShellFill},
                             {"top inside", 105, 102, kBlueShellFill},
                             {"bottom inside", 105, 112, kBlueShellFill},
                             {"left outside", 98, 107, kGround},
                             {"right outside", 111, 107, kGround},
                         });
}

TEST_F(ScenePaintTest, TankInTheMessageFieldIsCoveredByTheScoreBar) {
    // The 30 by 30 box covers y 40 to 69, across the message field (y 0 to 48) and the score bar
    // (y 49 to 80). The part over the field shows and the part under the bar does not, so tanks
    // paint above the field and below the bar.
    place(Element::RedTank, 0, 40);
    const QImage image = grab();
    expectProbes(image, {
                            {"barrel over the field", 15, 45, kRedBody},
                            {"bar border over the tank", 15, 49, kBarBorder},
                            {"bar over the turret", 15, 60, kGround},
                            {"bar over the hull", 20, 65, kGround},
                        });
}

TEST_F(ScenePaintTest, LaterElementsCoverEarlierOnes) {
    struct Case {
        Element below, above;
        QRgb colour; // of `above` at the shared centre
    };
    // The six cases are every pair taken in the order red tank, blue tank, red shell, blue shell,
    // with `above` always the later one.
    const Case cases[] = {
        {Element::RedTank, Element::BlueTank, kBlueBody},
        {Element::RedTank, Element::RedShell, kRedShellFill},
        {Element::RedTank, Element::BlueShell, kBlueShellFill},
        {Element::BlueTank, Element::RedShell, kRedShellFill},
        {Element::BlueTank, Element::BlueShell, kBlueShellFill},
        {Element::RedShell, Element::BlueShell, kBlueShellFill},
    };
    reveal(Element::RedShell);
    reveal(Element::BlueShell);
    // Uses the model's own size of each element, so tanks and shells centre alike: a 30 by 30 tank
    // goes to (185, 285), a 10 by 15 shell to (195, 292.5).
    auto centreAt = [this](Element id, float cx, float cy) {
        const ElementState e = model.peek()[id];
        place(id, cx - e.width / 2, cy - e.height / 2);
    };
    for (const Case& c : cases) {
        // everything else far apart, the pair centred on (200, 300)
        centreAt(Element::RedTank, 50, 150);
        centreAt(Element::BlueTank, 300, 150);
        centreAt(Element::RedShell, 50, 400);
        centreAt(Element::BlueShell, 300, 400);
        centreAt(c.below, 200, 300);
        centreAt(c.above, 200, 300);
        EXPECT_TRUE(colourNear(grab(), 200, 300, c.colour)) << c.below.index() << " under " << c.above.index();
    }
}

TEST_F(ScenePaintTest, UndrawableValuesAreSkippedQuietly) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Static so that the lambda below captures nothing and so converts to the QtMessageHandler
    // function pointer; it is reset because a static keeps its value across repeated runs.
    static int warnings = 0;
    warnings = 0;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) { ++warnings; });
    struct Case {
        float x, y, angle;
    };
    // Infinities, NaN and finite values far beyond any pixel, in each of x, y and angle, and all
    // three at once.
    const Case cases[] = {{inf, 128, 0},     {8, -inf, 0},     {8, 128, inf},   {8, 128, nan},
                          {1e30f, 1e30f, 0}, {-1e30f, 128, 0}, {8, 128, 1e30f}, {3e38f, -3e38f, -3e38f}};
    reveal(Element::BlueShell);
    for (const Case& c : cases) {
        place(Element::RedTank, c.x, c.y, c.angle);
        // The same values go to a tank, drawn from a bitmap, and to a shell, drawn as a shape.
        place(Element::BlueShell, c.x, c.y, c.angle);
        const QImage image = grab();
        // the other elements are drawn as ever
        EXPECT_TRUE(colourNear(image, 295, 143, kBlueBody)) << c.x << " " << c.y << " " << c.angle;
    }
    // Only EXPECT is used above, so the loop never returns early and the handler is always put
    // back before the count is checked.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 0);
}

TEST_F(ScenePaintTest, PaintEventOutsideThePaintCycleDrawsNothing) {
    // Sent straight to a widget, a paint event finds no paint engine, so the
    // painter cannot begin; Qt says so, and the widget must stop there.
    static QStringList messages;
    // Cleared because the static list keeps messages from an earlier run of this test.
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { messages.append(message); });
    reveal(Element::RedShell);
    reveal(Element::BlueShell);
    // The shells are revealed and the view refreshed so that the field has elements it would
    // paint.
    view->refreshNow();
    for (QWidget* widget : {static_cast<QWidget*>(view->field), static_cast<QWidget*>(view->Panel1),
                            static_cast<QWidget*>(view->Label1), static_cast<QWidget*>(view->Label2)}) {
        SCOPED_TRACE(widget->objectName().toStdString());
        // Counts only the messages this widget's paint event adds.
        const int before = int(messages.size());
        QPaintEvent event(widget->rect());
        QCoreApplication::sendEvent(widget, &event);
        // Without a message the painter did begin, and the widget's drawing would not be tested on
        // the failing path at all.
        EXPECT_GT(messages.size(), before) << "the painter began after all: the case tests nothing";
        // Any other message means the widget went on after the failed begin and drew or warned.
        for (qsizetype i = before; i < messages.size(); ++i)
            EXPECT_TRUE(messages[i].startsWith("QPainter::begin") || messages[i].startsWith("QWidget::paintEngine"))
                << messages[i].toStdString();
    }
    qInstallMessageHandler(previous);
}

} // namespace
} // namespace tankduel::testing
