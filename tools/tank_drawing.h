#pragma once
// The tank picture from its rectangle steps: the 90 by 89 bitmap the window
// shows, and the square icons of the desktop entries, as PNGs and as SVG.

#include <QImage>
#include <QRgb>

#include <string>

namespace tankduel {

inline constexpr QRgb kTankRedBody = qRgb(0xED, 0x1C, 0x24);
inline constexpr QRgb kTankBlueBody = qRgb(0x00, 0xA2, 0xE8);
inline constexpr int kTankBitmapWidth = 90;
inline constexpr int kTankBitmapHeight = 89;

// The icon sizes of the hicolor theme that the package installs.
inline constexpr int kTankIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Opaque white background, black outlines, the body colour; 8-bit RGBA.
QImage drawTankBitmap(QRgb body);

// size by size pixels: the bitmap's steps scaled by size / 90 and centred
// vertically, every rectangle edge snapped to the nearest pixel edge, so the
// outlines stay crisp: only black and the body colour on a transparent
// background. 8-bit RGBA.
QImage drawTankIcon(int size, QRgb body);

// The scalable icon: one <rect> per step, in the bitmap's own pixels, on a
// 90 by 90 square whose view starts half a pixel above the bitmap (centred
// as in drawTankIcon). Drawn with crisp edges, a rectangle covers the pixels
// whose centres it covers, so at each icon size it renders as drawTankIcon.
std::string tankIconSvg(QRgb body);

} // namespace tankduel
