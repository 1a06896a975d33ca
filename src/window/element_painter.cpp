#include "src/window/element_painter.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace tankduel {

namespace {

constexpr qreal kShellOutline = 1.0; // logical pixels

// Moves the origin to the element's centre and turns about it; drawing then
// happens at (-w/2, -h/2).
void turnAboutCentre(QPainter& painter, const ElementState& e) {
    painter.translate(qreal(e.x) + qreal(e.width) / 2, qreal(e.y) + qreal(e.height) / 2);
    // Reducing first keeps sine and cosine exact for whole turns like 90 and
    // precise for huge angles, which the model keeps unreduced.
    const qreal degrees = std::fmod(qreal(e.angle), 360.0);
    if (degrees != 0)
        painter.rotate(degrees);
}

} // namespace

QRectF fitBitmapRect(QSizeF bitmap, QSizeF box, qreal scale) {
    const qreal across = bitmap.width() / box.width();
    const qreal down = bitmap.height() / box.height();
    const qreal ratio = across > down ? across : down;
    const qreal width = bitmap.width() / ratio;
    const qreal height = bitmap.height() / ratio;
    const qreal left = (box.width() - width) / 2;
    const qreal top = (box.height() - height) / 2;
    // nearbyint rounds half to even in the default rounding mode.
    return QRectF(std::trunc(left * scale) / scale, std::trunc(top * scale) / scale,
                  std::nearbyint(width * scale) / scale, std::nearbyint(height * scale) / scale);
}

bool isDrawable(const ElementState& e, const QRectF& area) {
    const qreal values[] = {e.x, e.y, e.width, e.height, e.angle};
    for (qreal v : values)
        if (!std::isfinite(v))
            return false;
    // A turned box stays within the circle through its corners.
    const qreal reach = std::hypot(qreal(e.width), qreal(e.height)) / 2;
    const qreal cx = qreal(e.x) + qreal(e.width) / 2;
    const qreal cy = qreal(e.y) + qreal(e.height) / 2;
    return cx + reach >= area.left() && cx - reach <= area.right() && cy + reach >= area.top() &&
           cy - reach <= area.bottom();
}

void paintTank(QPainter& painter, const ElementState& e, const QImage& bitmap, qreal scale) {
    painter.save();
    turnAboutCentre(painter, e);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF fit = fitBitmapRect(QSizeF(bitmap.size()), QSizeF(e.width, e.height), scale);
    painter.drawImage(fit.translated(-qreal(e.width) / 2, -qreal(e.height) / 2), bitmap);
    painter.restore();
}

void paintShell(QPainter& painter, const ElementState& e, QColor fill) {
    painter.save();
    turnAboutCentre(painter, e);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen outline(Qt::black, kShellOutline);
    painter.setPen(outline);
    painter.setBrush(fill);
    const qreal inset = kShellOutline / 2;
    painter.drawEllipse(QRectF(-qreal(e.width) / 2 + inset, -qreal(e.height) / 2 + inset,
                               qreal(e.width) - kShellOutline, qreal(e.height) - kShellOutline));
    painter.restore();
}

} // namespace tankduel
