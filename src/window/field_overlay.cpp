#include "src/window/field_overlay.h"

#include "src/window/element_painter.h"
#include "src/window/tank_bitmaps.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace tankduel {

namespace {

// Logical pixels around the turned box for the shell's outline and the
// smoothing of the bitmap's edges.
constexpr qreal kRepaintMargin = 2;

bool sameDrawnState(const ElementState& a, const ElementState& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.angle == b.angle &&
           a.visible == b.visible;
}

} // namespace

FieldOverlay::FieldOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    for (ElementState& e : elements_)
        e.visible = false; // until the first setElements()
}

void FieldOverlay::setElements(const SceneSnapshot& scene) {
    // The layer is not opaque, so every repainted pixel also repaints what
    // lies below it, the message field with a long line among them.
    for (int i = 0; i < kElementCount; ++i) {
        ElementState& held = elements_[i];
        if (sameDrawnState(held, scene.elements[i]))
            continue;
        const QRect left = drawnBounds(held);
        held = scene.elements[i];
        const QRect entered = drawnBounds(held);
        if (!left.isEmpty())
            update(left);
        if (!entered.isEmpty())
            update(entered);
    }
}

QRect FieldOverlay::drawnBounds(const ElementState& e) const {
    const QRectF area(rect());
    if (!e.visible || !isDrawable(e, area))
        return {};
    // At any angle the box stays within the square around the circle through
    // its corners.
    const qreal reach = std::hypot(qreal(e.width), qreal(e.height)) / 2 + kRepaintMargin;
    const qreal cx = qreal(e.x) + qreal(e.width) / 2;
    const qreal cy = qreal(e.y) + qreal(e.height) / 2;
    // Clipped first, so that a huge box cannot overflow the whole pixels.
    return QRectF(cx - reach, cy - reach, 2 * reach, 2 * reach).intersected(area).toAlignedRect();
}

void FieldOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A paint event sent outside Qt's paint cycle leaves the painter without
    // an engine.
    if (!painter.isActive())
        return;
    const QRectF area(rect());
    // The engine's device is where the pixels land: the backing store, or the
    // image that render() or grab() paints into, with its own scale.
    const QPaintDevice* target = painter.paintEngine()->paintDevice();
    const qreal scale = (target ? target : painter.device())->devicePixelRatioF();
    // Creation order is paint order: later elements cover earlier ones.
    const auto& red = elements_[Element::RedTank.index()];
    const auto& blue = elements_[Element::BlueTank.index()];
    const auto& redShell = elements_[Element::RedShell.index()];
    const auto& blueShell = elements_[Element::BlueShell.index()];
    auto shown = [&](const ElementState& e) { return e.visible && isDrawable(e, area); };
    if (shown(red))
        paintTank(painter, red, tankBitmap(Side::Red), scale);
    if (shown(blue))
        paintTank(painter, blue, tankBitmap(Side::Blue), scale);
    if (shown(redShell))
        paintShell(painter, redShell, QColor::fromRgba(kRedShell));
    if (shown(blueShell))
        paintShell(painter, blueShell, QColor::fromRgba(kBlueShell));
}

} // namespace tankduel
