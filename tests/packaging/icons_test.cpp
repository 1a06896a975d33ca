// The committed icons: 8-bit RGBA squares in three colours at most, what the
// tool draws today, and the tank bitmap scaled with crisp edges; the scalable
// one what the tool writes, and drawn by a desktop's SVG renderer
// (rsvg-convert) at each size exactly as the PNG of that size.

#include "tools/tank_drawing.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace tankduel {
namespace {

QString committedIcon(int size) {
    return QStringLiteral(TANKDUEL_SOURCE_DIR "/packaging/icons/tankduel-server-%1.png").arg(size);
}

const QString kCommittedSvg = QStringLiteral(TANKDUEL_SOURCE_DIR "/packaging/icons/tankduel-server.svg");

// Reports the first few pixels where `got` breaks `rule`, and how many did.
template <typename Rule>
void expectEveryPixel(const QImage& got, Rule rule) {
    int wrong = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb pixel = got.pixel(x, y);
            const QRgb want = rule(x, y, pixel);
            if (pixel != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << pixel << ", expected " << want;
        }
    EXPECT_EQ(wrong, 0) << got.width() << " by " << got.height();
}

class TankIconTest : public ::testing::TestWithParam<int> {};

TEST_P(TankIconTest, PngIsAnEightBitRgbaSquareOfItsSize) {
    QFile file(committedIcon(GetParam()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray png = file.readAll();
    ASSERT_GE(png.size(), 26);
    EXPECT_EQ(png.mid(12, 4), QByteArray("IHDR"));
    const QByteArray side = QByteArray::fromHex(QByteArray::number(GetParam(), 16).rightJustified(8, '0'));
    EXPECT_EQ(png.mid(16, 8), side + side);
    EXPECT_EQ(int(png[24]), 8) << "bits per channel";
    EXPECT_EQ(int(png[25]), 6) << "colour type RGBA";
}

TEST_P(TankIconTest, EveryPixelIsTransparentOrExactlyBlackBodyOrWhite) {
    const QImage icon(committedIcon(GetParam()));
    ASSERT_EQ(icon.size(), QSize(GetParam(), GetParam()));
    const QRgb allowed[] = {qRgb(0, 0, 0), kTankRedBody, qRgb(0xFF, 0xFF, 0xFF)};
    int transparent = 0, black = 0, body = 0;
    expectEveryPixel(icon, [&](int, int, QRgb pixel) {
        transparent += qAlpha(pixel) == 0;
        black += pixel == allowed[0];
        body += pixel == allowed[1];
        if (qAlpha(pixel) == 0 || std::find(std::begin(allowed), std::end(allowed), pixel) != std::end(allowed))
            return pixel;
        return qRgba(0, 0, 0, 0); // anything else, a blend of two colours say, is wrong
    });
    // Not blank, and the background is gone.
    EXPECT_GT(black, 0);
    EXPECT_GT(body, 0);
    EXPECT_GT(transparent, 0);
}

TEST_P(TankIconTest, CommittedIconIsWhatTheToolDraws) {
    const QImage committed(committedIcon(GetParam()));
    const QImage drawn = drawTankIcon(GetParam(), kTankRedBody);
    ASSERT_EQ(committed.size(), drawn.size());
    expectEveryPixel(committed.convertToFormat(QImage::Format_ARGB32),
                     [&](int x, int y, QRgb) { return drawn.pixel(x, y); });
}

// The shipped bitmap scaled to the icon, vertically centred, each icon pixel
// taking the bitmap pixel under its centre: the nearest-pixel snapping of the
// rectangle edges, worked out the other way round. White becomes transparent.
TEST_P(TankIconTest, IconIsTheTankBitmapScaledWithItsWhiteMadeTransparent) {
    const QImage bitmap(QStringLiteral(TANKDUEL_SOURCE_DIR "/assets/tank_red.png"));
    ASSERT_EQ(bitmap.size(), QSize(kTankBitmapWidth, kTankBitmapHeight));
    const int size = GetParam();
    const double scale = double(size) / kTankBitmapWidth;
    const double top = (size - kTankBitmapHeight * scale) / 2;
    expectEveryPixel(drawTankIcon(size, kTankRedBody), [&](int x, int y, QRgb) -> QRgb {
        const int bx = int(std::floor((x + 0.5) / scale));
        const int by = int(std::floor((y + 0.5 - top) / scale));
        if (by < 0 || by >= kTankBitmapHeight)
            return qRgba(0, 0, 0, 0);
        const QRgb pixel = bitmap.pixel(bx, by);
        return pixel == qRgb(0xFF, 0xFF, 0xFF) ? qRgba(0, 0, 0, 0) : pixel;
    });
}

TEST_P(TankIconTest, SvgRenderedAtThisSizeIsThePngPixelForPixel) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString rendered = folder.filePath(QStringLiteral("rendered.png"));
    const QString side = QString::number(GetParam());
    const int status =
        QProcess::execute(QStringLiteral("rsvg-convert"), {QStringLiteral("-w"), side, QStringLiteral("-h"), side,
                                                           QStringLiteral("-o"), rendered, kCommittedSvg});
    ASSERT_NE(status, -2) << "rsvg-convert missing (Debian's librsvg2-bin; tools/setup.sh test installs it)";
    ASSERT_EQ(status, 0) << "rsvg-convert failed";
    const QImage svg = QImage(rendered).convertToFormat(QImage::Format_ARGB32);
    const QImage png = QImage(committedIcon(GetParam())).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(svg.size(), png.size());
    expectEveryPixel(svg, [&](int x, int y, QRgb) { return png.pixel(x, y); });
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, TankIconTest, ::testing::ValuesIn(kTankIconSizes),
                         [](const auto& info) { return "Size" + std::to_string(info.param); });

// One rectangle per drawing step (nine: two for each track, the hull and the
// turret, one for the barrel), drawn without smoothing, and nothing else.
TEST(TankSvgIcon, CommittedSvgIsWhatTheToolWritesOneCrispRectanglePerStep) {
    QFile file(kCommittedSvg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << kCommittedSvg.toStdString();
    const QString committed = QString::fromUtf8(file.readAll());
    EXPECT_EQ(committed.toStdString(), tankIconSvg(kTankRedBody));
    EXPECT_EQ(committed.count(QStringLiteral("<rect ")), 9);
    EXPECT_EQ(committed.count(QLatin1Char('<')), 9 + 3) << "the XML declaration, <svg> and </svg> besides";
    EXPECT_TRUE(committed.contains(QStringLiteral(" shape-rendering=\"crispEdges\"")));
}

} // namespace
} // namespace tankduel
