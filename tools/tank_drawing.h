#pragma once
// The tank picture from its rectangle steps: the 90 by 89 bitmap the window
// shows, and the square icons of the desktop entries.

#include <QImage>
#include <QRgb>

namespace tankduel {

inline constexpr QRgb kTankRedBody = qRgb(0xED, 0x1C, 0x24);
inline constexpr QRgb kTankBlueBody = qRgb(0x00, 0xA2, 0xE8);
inline constexpr int kTankBitmapWidth = 90;
inline constexpr int kTankBitmapHeight = 89;

// The icon sizes of the hicolor theme that the package installs.
inline constexpr int kTankIconSizes[] = {48, 64, 128, 256};

// Opaque white background, black outlines, the body colour; 8-bit RGBA.
QImage drawTankBitmap(QRgb body);

// size by size pixels: the bitmap's steps scaled by size / 90 and centred
// vertically, every rectangle edge snapped to the nearest pixel edge, so the
// outlines stay crisp: only black and the body colour on a transparent
// background. 8-bit RGBA.
QImage drawTankIcon(int size, QRgb body);

} // namespace tankduel
