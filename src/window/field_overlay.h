#pragma once
// The playing field: a transparent layer over the whole window that draws the
// tank pictures and shell markers from the last copy of the scene.
//
// It sits above the message field and below the score bar, so a tank that
// enters the top of the window covers the field and is covered by the bar.
// It takes no mouse input: clicks and typing reach the message field below.

#include "src/window/scene/scene_model.h"

#include <QWidget>

namespace tankduel {

class FieldOverlay : public QWidget {
public:
    static constexpr QRgb kRedShell = 0xFFF93232;
    static constexpr QRgb kBlueShell = 0xFF0A9CF5;

    explicit FieldOverlay(QWidget* parent);

    // Takes the elements to draw and schedules a repaint of only the places
    // an element left or entered; nothing when no drawn element changed.
    // UI thread only.
    void setElements(const SceneSnapshot& scene);
    // What the next paint draws for the element.
    const ElementState& drawn(Element id) const { return elements_[id.index()]; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the element may leave pixels in this widget; empty when it is
    // not drawn.
    QRect drawnBounds(const ElementState& element) const;

    ElementState elements_[kElementCount];
};

} // namespace tankduel
