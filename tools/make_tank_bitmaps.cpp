// Draws the tank pictures and writes them as 8-bit RGBA PNGs:
//   make_tank_bitmaps <folder>          tank_red.png and tank_blue.png (90 by 89)
//   make_tank_bitmaps --icons <folder>  tankduel-server-<size>.png, the red tank
//                                       on a transparent square of each icon size,
//                                       and tankduel-server.svg, the same at any size
// The pictures are fixed; the shipped PNGs in assets/ and packaging/icons/, and
// the SVG there, are its output, and tests check them against the drawing steps.

#include "tools/tank_drawing.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool save(const QImage& image, const QString& path) {
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "make_tank_bitmaps: cannot write %s\n", qPrintable(path));
    return false;
}

bool save(const std::string& text, const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.flush())
        return true;
    std::fprintf(stderr, "make_tank_bitmaps: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const bool icons = argc == 3 && std::strcmp(argv[1], "--icons") == 0;
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: make_tank_bitmaps [--icons] <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[argc - 1]) + u'/';
    if (icons) {
        for (int size : tankduel::kTankIconSizes)
            if (!save(tankduel::drawTankIcon(size, tankduel::kTankRedBody),
                      folder + QStringLiteral("tankduel-server-%1.png").arg(size)))
                return 1;
        const std::string svg = tankduel::tankIconSvg(tankduel::kTankRedBody);
        return save(svg, folder + QStringLiteral("tankduel-server.svg")) ? 0 : 1;
    }
    return save(tankduel::drawTankBitmap(tankduel::kTankRedBody), folder + QStringLiteral("tank_red.png")) &&
                   save(tankduel::drawTankBitmap(tankduel::kTankBlueBody), folder + QStringLiteral("tank_blue.png"))
               ? 0
               : 1;
}
