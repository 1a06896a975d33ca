#pragma once
// The match scene inside the window: the message field `Edit1`, the playing
// field with the tank pictures and shell markers, and the score bar `Panel1`
// with the score labels `Label1` and `Label2`, drawn from a SceneModel.
//
// Threads: construct, destroy and call refreshNow() on the UI thread only.
// requestRefresh() may be called from any thread; it never blocks and never
// touches a widget. The view registers requestRefresh() as the model's change
// callback, so workers that change the model through SceneModel::Change need
// not call it themselves. Every thread that changes the model must have
// stopped before the view is destroyed.

#include "src/window/field_overlay.h"
#include "src/window/refresh_pacer.h"
#include "src/window/scene/scene_model.h"
#include "src/window/score_bar.h"
#include "src/window/score_label.h"

#include <QLineEdit>
#include <QObject>

#include <chrono>
#include <cstdint>

namespace tankduel {

class SceneView : public QObject {
    Q_OBJECT

public:
    static constexpr QRgb kBackground = 0xFFF0F0F0;
    static constexpr QRgb kRedLabel = 0xFFDC143C;
    static constexpr QRgb kBlueLabel = 0xFF0000FF;

    // Builds the elements as children of `window` in paint order, lays them
    // out now and on every resize of `window`, and gives `window` its
    // background. The caller owns the view and destroys it before `window`
    // and `model`; the widgets themselves belong to `window`.
    SceneView(QWidget* window, SceneModel& model);
    ~SceneView() override;

    // Schedules one refresh from the model, coalesced to at most one per
    // display frame. Nothing runs while no change arrives. Throws only when
    // the refresh could not be queued.
    void requestRefresh() { pacer_.request(); }
    // Refreshes at once from the model: the field's text, the labels and the
    // playing field. The field's text is written when the lines written since
    // the last refresh differed among themselves or the last differs from what
    // the field holds, so it ends as if each line had been shown on its own: a
    // selection the user made survives only lines equal to the held text.
    void refreshNow() { pacer_.refreshNow(); }
    // The pacing of refreshes, for tests and checks.
    RefreshPacer& pacer() { return pacer_; }

    QLineEdit* Edit1;
    FieldOverlay* field; // draws Image1, Image2, Ellipse1, Ellipse2
    ScoreBar* Panel1;
    ScoreLabel* Label1;
    ScoreLabel* Label2;

signals:
    // After every refresh, once the widgets have taken the copy.
    void refreshed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layout();
    void showModel();
    std::chrono::nanoseconds frameLength() const;

    QWidget* window_;
    SceneModel& model_;
    std::uint64_t shownEdit1Version_ = 0;
    RefreshPacer pacer_;
};

} // namespace tankduel
