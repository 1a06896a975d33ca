#pragma once
// The playing field and the score bar of a scene, as one widget: the tank
// pictures and shell markers (`field`), and over them the score bar `Panel1`
// with the score labels `Label1` and `Label2`, at the window's design places
// and following the widget's width.
//
// The widget paints nothing of its own and takes no mouse input or focus:
// what lies below it shows through wherever no element is drawn (the server's
// message field, a caption), and clicks go there too. Whoever holds it gives
// the ground (the window's grey) behind it. UI thread only.

#include "src/window/field_overlay.h"
#include "src/window/scene/scene_model.h"
#include "src/window/score_bar.h"
#include "src/window/score_label.h"

#include <QWidget>

namespace tankduel {

class MatchField : public QWidget {
public:
    static constexpr QRgb kRedLabel = 0xFFDC143C;
    static constexpr QRgb kBlueLabel = 0xFF0000FF;

    // Builds the elements in paint order: the field, then the bar and its
    // labels over it.
    explicit MatchField(QWidget* parent);

    // Shows the copy: the labels' values and the elements, repainting only
    // what changed.
    void showScene(const SceneSnapshot& scene);
    // Places the bar, the labels and the field for the widget's size; a
    // resize does it too, but only once a hidden widget is shown.
    void placeElements();

    FieldOverlay* field; // draws Image1, Image2, Ellipse1, Ellipse2
    ScoreBar* Panel1;
    ScoreLabel* Label1;
    ScoreLabel* Label2;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace tankduel
