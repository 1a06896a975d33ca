#include "window/field_overlay.h"

#include "window/element_painter.h"
#include "window/tank_bitmaps.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

namespace tankduel {

FieldOverlay::FieldOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    for (ElementState& e : elements_)
        e.visible = false; // until the first setElements()
}

void FieldOverlay::setElements(const SceneSnapshot& scene) {
    std::copy(std::begin(scene.elements), std::end(scene.elements), std::begin(elements_));
    update();
}

void FieldOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area(rect());
    // The engine's device is where the pixels land: the backing store, or the
    // image that render() or grab() paints into, with its own scale.
    const QPaintDevice* target = painter.paintEngine()->paintDevice();
    const qreal scale = (target ? target : painter.device())->devicePixelRatioF();
    // Creation order is paint order: later elements cover earlier ones.
    const auto& red = elements_[int(ElementId::Image1)];
    const auto& blue = elements_[int(ElementId::Image2)];
    const auto& redShell = elements_[int(ElementId::Ellipse1)];
    const auto& blueShell = elements_[int(ElementId::Ellipse2)];
    auto shown = [&](const ElementState& e) { return e.visible && isDrawable(e, area); };
    if (shown(red))
        paintTank(painter, red, tankBitmap(TankSide::Red), scale);
    if (shown(blue))
        paintTank(painter, blue, tankBitmap(TankSide::Blue), scale);
    if (shown(redShell))
        paintShell(painter, redShell, QColor::fromRgba(kRedShell));
    if (shown(blueShell))
        paintShell(painter, blueShell, QColor::fromRgba(kBlueShell));
}

} // namespace tankduel
