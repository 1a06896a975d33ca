#pragma once
// The two tank bitmaps, embedded in the program as resources.

#include "src/feed/element.h"

#include <QImage>

namespace tankduel {

// The side's 90 by 89 bitmap, loaded once and shared; prepared for fast
// drawing (premultiplied 32-bit). Call on the UI thread after the
// application object exists. A missing resource gives a null image.
const QImage& tankBitmap(Side side);

// Resource path of the side's PNG, as shipped.
const char* tankBitmapResource(Side side);

} // namespace tankduel
