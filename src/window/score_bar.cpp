#include "src/window/score_bar.h"

#include <QPainter>

namespace tankduel {

ScoreBar::ScoreBar(QWidget* parent) : QWidget(parent) {
    // paintEvent covers every pixel, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScoreBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!painter.isActive())
        return; // a paint event sent outside Qt's paint cycle
    const QRectF box(rect());
    painter.fillRect(box, QColor::fromRgba(kBorder));
    painter.fillRect(box.adjusted(1, 1, -1, -1), QColor::fromRgba(kFill));
}

} // namespace tankduel
