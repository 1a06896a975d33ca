// The shipped tank bitmaps are exactly the six drawing steps, pixel for pixel,
// and are stored as 8-bit RGBA PNGs.

#include "src/window/tank_bitmaps.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace tankduel {
namespace {

struct Step {
    int left, top, right, bottom; // inclusive
    bool body;                    // body colour, otherwise black
};

// Each step paints over the ones before; white is everywhere else.
constexpr Step kDrawing[] = {
    {4, 12, 25, 86, false},  {7, 15, 22, 83, true},  // left track
    {66, 12, 89, 87, false}, {69, 15, 86, 84, true}, // right track
    {23, 23, 68, 77, false}, {26, 26, 65, 74, true}, // hull
    {34, 33, 57, 64, false}, {37, 36, 54, 61, true}, // turret
    {45, 2, 47, 34, true},                           // barrel
};

// The last step that covers a pixel decides it: (46, 34) falls in the turret outline, which is
// black, and then in the barrel, so it takes the body colour.
QRgb expectedPixel(int x, int y, QRgb body) {
    QRgb colour = qRgb(0xFF, 0xFF, 0xFF);
    for (const Step& s : kDrawing)
        if (x >= s.left && x <= s.right && y >= s.top && y <= s.bottom)
            colour = s.body ? body : qRgb(0, 0, 0);
    return colour;
}

struct Tank {
    Side side;
    QRgb body;
};

class TankBitmapTest : public ::testing::TestWithParam<Tank> {};

TEST_P(TankBitmapTest, PngIsEightBitRgbaOfNinetyByEightyNine) {
    QFile file(QString::fromLatin1(tankBitmapResource(GetParam().side)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    ASSERT_GE(png.size(), 26);
    EXPECT_EQ(png.mid(12, 4), QByteArray("IHDR"));
    // A PNG starts with an 8-byte signature and a 4-byte chunk length, so the IHDR name sits at
    // 12, the big-endian width and height at 16 and 20, the bit depth at 24 and the colour type at
    // 25; 26 bytes reach them all.
    EXPECT_EQ(png.mid(16, 8), QByteArray::fromHex("0000005a00000059")); // 90 by 89
    EXPECT_EQ(int(png[24]), 8) << "bits per channel";
    EXPECT_EQ(int(png[25]), 6) << "colour type RGBA";
}

TEST_P(TankBitmapTest, EveryPixelFollowsTheDrawingSteps) {
    const QImage shipped(QString::fromLatin1(tankBitmapResource(GetParam().side)));
    ASSERT_EQ(shipped.size(), QSize(90, 89));
    int wrong = 0;
    for (int y = 0; y < 89; ++y)
        for (int x = 0; x < 90; ++x) {
            const QRgb want = expectedPixel(x, y, GetParam().body);
            const QRgb got = shipped.pixel(x, y);
            // Every wrong pixel is counted, but only the first five are reported.
            if (got != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got << ", expected " << want;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_P(TankBitmapTest, LoadedBitmapIsTheShippedOne) {
    const QImage shipped(QString::fromLatin1(tankBitmapResource(GetParam().side)));
    const QImage& loaded = tankBitmap(GetParam().side);
    // Both are converted to ARGB32, so a different pixel format of the loaded copy does not count
    // as a difference.
    EXPECT_EQ(loaded.convertToFormat(QImage::Format_ARGB32), shipped.convertToFormat(QImage::Format_ARGB32));
}

INSTANTIATE_TEST_SUITE_P(BothSides, TankBitmapTest,
                         ::testing::Values(Tank{Side::Red, qRgb(0xED, 0x1C, 0x24)},
                                           Tank{Side::Blue, qRgb(0x00, 0xA2, 0xE8)}),
                         [](const auto& info) { return info.param.side == Side::Red ? "Red" : "Blue"; });

} // namespace
} // namespace tankduel
