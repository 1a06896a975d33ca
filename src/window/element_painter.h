#pragma once
// Drawing of the free scene elements: tank pictures and shell markers.
//
// Each function draws one element in scene coordinates with the painter's
// current transform as the scene's, turned about the centre of its box,
// clockwise for positive angles, and not clipped to the box. The painter is
// left as it was found.

#include "src/window/scene/scene_model.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

class QImage;
class QPainter;

namespace tankduel {

// Where a bitmap goes inside a box, relative to the box's top-left corner:
// fitted with its proportions kept, centred, then snapped to the device
// pixels of scale factor `scale` (left and top truncated, width and height
// rounded half to even).
QRectF fitBitmapRect(QSizeF bitmap, QSizeF box, qreal scale);

// False for an element that cannot reach `area` (in scene coordinates) or
// whose position, size or angle is not finite: such an element is skipped,
// so absurd values never reach the rasteriser.
bool isDrawable(const ElementState& element, const QRectF& area);

// The bitmap fitted into the element's box with smoothing; `scale` is the
// device's pixels per logical pixel.
void paintTank(QPainter& painter, const ElementState& element, const QImage& bitmap, qreal scale);

// An ellipse filling the box, in `fill` with a black 1-pixel outline whose
// outer edge touches the box.
void paintShell(QPainter& painter, const ElementState& element, QColor fill);

} // namespace tankduel
