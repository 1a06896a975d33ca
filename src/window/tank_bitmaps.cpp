#include "src/window/tank_bitmaps.h"

#include <array>

// The resources live in a static library; without this call the linker may
// drop them from a program that names none of their symbols.
static void initAssets() {
    Q_INIT_RESOURCE(assets);
}

namespace tankduel {

const char* tankBitmapResource(TankSide side) {
    return side == TankSide::Red ? ":/tanks/tank_red.png" : ":/tanks/tank_blue.png";
}

const QImage& tankBitmap(TankSide side) {
    static const std::array<QImage, 2> bitmaps = [] {
        initAssets();
        auto load = [](TankSide s) {
            return QImage(QString::fromLatin1(tankBitmapResource(s)))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        return std::array<QImage, 2>{load(TankSide::Red), load(TankSide::Blue)};
    }();
    return bitmaps[side == TankSide::Red ? 0 : 1];
}

} // namespace tankduel
