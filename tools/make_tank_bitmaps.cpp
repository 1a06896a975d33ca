// Draws the two tank bitmaps and writes them as 8-bit RGBA PNGs:
//   make_tank_bitmaps <folder>
// The pictures are fixed; the shipped PNGs in assets/ are its output, and the
// window tests check them against the same drawing steps.

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

struct Fill {
    int left, top, right, bottom; // inclusive pixel ranges
    bool body;                    // body colour, otherwise black
};

// Each later fill paints over the earlier ones.
constexpr Fill kSteps[] = {
    {4, 12, 25, 86, false},  {7, 15, 22, 83, true},  // left track
    {66, 12, 89, 87, false}, {69, 15, 86, 84, true}, // right track
    {23, 23, 68, 77, false}, {26, 26, 65, 74, true}, // hull
    {34, 33, 57, 64, false}, {37, 36, 54, 61, true}, // turret
    {45, 2, 47, 34, true},                           // barrel
};

QImage drawTank(QRgb body) {
    QImage image(90, 89, QImage::Format_RGBA8888);
    image.fill(QColor(0xFF, 0xFF, 0xFF));
    for (const Fill& f : kSteps)
        for (int y = f.top; y <= f.bottom; ++y)
            for (int x = f.left; x <= f.right; ++x)
                image.setPixel(x, y, f.body ? body : qRgb(0, 0, 0));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tank_bitmaps <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const struct {
        const char* name;
        QRgb body;
    } tanks[] = {{"tank_red.png", qRgb(0xED, 0x1C, 0x24)}, {"tank_blue.png", qRgb(0x00, 0xA2, 0xE8)}};
    for (const auto& tank : tanks) {
        const QString path = folder + u'/' + QString::fromLatin1(tank.name);
        if (!drawTank(tank.body).save(path, "PNG")) {
            std::fprintf(stderr, "make_tank_bitmaps: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
