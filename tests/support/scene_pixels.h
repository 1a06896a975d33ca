#pragma once
// The colours of a painted scene and a pixel check with a tolerance, for the
// tests that read the pixels of the server's window or the play window's
// field.

#include <QImage>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

namespace tankduel::testing {

inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kGround = 0xFFF0F0F0; // window background and bar fill
inline constexpr QRgb kBarBorder = 0xFFCCCCCC;
inline constexpr QRgb kRedBody = 0xFFED1C24;
inline constexpr QRgb kBlueBody = 0xFF00A2E8;
inline constexpr QRgb kRedShellFill = 0xFFF93232;
inline constexpr QRgb kBlueShellFill = 0xFF0A9CF5;

// Whether the pixel is `expected`, give or take `tolerance` per channel.
inline ::testing::AssertionResult colourNear(const QImage& image, int x, int y, QRgb expected, int tolerance = 6) {
    const QRgb got = image.pixel(x, y);
    const bool near = std::abs(qRed(got) - qRed(expected)) <= tolerance &&
                      std::abs(qGreen(got) - qGreen(expected)) <= tolerance &&
                      std::abs(qBlue(got) - qBlue(expected)) <= tolerance;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is #"
                                         << QString::number(got & 0xFFFFFF, 16).toStdString() << ", expected #"
                                         << QString::number(expected & 0xFFFFFF, 16).toStdString();
}

// One pixel a test expects, with what it shows.
struct Probe {
    const char* what;
    int x, y;
    QRgb colour;
};

inline void expectProbes(const QImage& image, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes)
        EXPECT_TRUE(colourNear(image, p.x, p.y, p.colour)) << p.what;
}

} // namespace tankduel::testing
