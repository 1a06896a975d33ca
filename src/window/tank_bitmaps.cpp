#include "src/window/tank_bitmaps.h"

#include <array>

// The resources live in a static library; without this call the linker may
// drop them from a program that names none of their symbols.
static void initAssets() {
    Q_INIT_RESOURCE(assets);
}

namespace tankduel {

const char* tankBitmapResource(Side side) {
    return side == Side::Red ? ":/tanks/tank_red.png" : ":/tanks/tank_blue.png";
}

const QImage& tankBitmap(Side side) {
    static const std::array<QImage, 2> bitmaps = [] {
        initAssets();
        auto load = [](Side s) {
            return QImage(QString::fromLatin1(tankBitmapResource(s)))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        return std::array<QImage, 2>{load(Side::Red), load(Side::Blue)};
    }();
    return bitmaps[side == Side::Red ? 0 : 1];
}

} // namespace tankduel
