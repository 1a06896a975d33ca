#include "tools/tank_drawing.h"

#include <cmath>
#include <cstdio>

namespace tankduel {

namespace {

struct Fill {
    int left, top, right, bottom; // inclusive pixel ranges of the bitmap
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

void fillRect(QImage& image, int left, int top, int right, int bottom, QRgb colour) { // right, bottom exclusive
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            image.setPixel(x, y, colour);
}

} // namespace

QImage drawTankBitmap(QRgb body) {
    QImage image(kTankBitmapWidth, kTankBitmapHeight, QImage::Format_RGBA8888);
    image.fill(QColor(0xFF, 0xFF, 0xFF));
    for (const Fill& f : kSteps)
        fillRect(image, f.left, f.top, f.right + 1, f.bottom + 1, f.body ? body : qRgb(0, 0, 0));
    return image;
}

QImage drawTankIcon(int size, QRgb body) {
    QImage image(size, size, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    const double scale = double(size) / kTankBitmapWidth;
    const double top = (size - kTankBitmapHeight * scale) / 2;
    // A pixel's edge is where the bitmap's edge lands, rounded: a fill covers
    // the icon pixels whose centres it covers.
    auto column = [&](int x) { return int(std::lround(x * scale)); };
    auto row = [&](int y) { return int(std::lround(top + y * scale)); };
    for (const Fill& f : kSteps)
        fillRect(image, column(f.left), row(f.top), column(f.right + 1), row(f.bottom + 1),
                 f.body ? body : qRgb(0, 0, 0));
    return image;
}

std::string tankIconSvg(QRgb body) {
    auto colour = [](QRgb rgb) {
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", qRed(rgb), qGreen(rgb), qBlue(rgb));
        return std::string(text);
    };
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"90\" viewBox=\"0 -0.5 90 90\"\n"
        "     shape-rendering=\"crispEdges\">\n";
    for (const Fill& f : kSteps)
        svg += "  <rect x=\"" + std::to_string(f.left) + "\" y=\"" + std::to_string(f.top) + "\" width=\"" +
               std::to_string(f.right - f.left + 1) + "\" height=\"" + std::to_string(f.bottom - f.top + 1) +
               "\" fill=\"" + colour(f.body ? body : qRgb(0, 0, 0)) + "\"/>\n";
    return svg + "</svg>\n";
}

} // namespace tankduel
