#pragma once
// A match scene inside a window, drawn from a SceneModel: in the server's
// window the message field `Edit1` across the top, and the playing field and
// score bar (MatchField) over it; elsewhere (the play window) the same field
// and bar without the message field, whose place the window fills itself.
//
// Threads: construct, destroy and call refreshNow() on the UI thread only.
// requestRefresh() may be called from any thread; it never blocks and never
// touches a widget. The view registers requestRefresh() as the model's change
// callback, so workers that change the model through SceneModel::Change need
// not call it themselves. Every thread that changes the model must have
// stopped before the view is destroyed.

#include "src/window/match_field.h"
#include "src/window/refresh_pacer.h"
#include "src/window/scene/scene_model.h"

#include <QLineEdit>
#include <QObject>

#include <chrono>
#include <cstdint>

namespace tankduel {

class SceneView : public QObject {
    Q_OBJECT

public:
    static constexpr QRgb kBackground = 0xFFF0F0F0;
    static constexpr QRgb kRedLabel = MatchField::kRedLabel;
    static constexpr QRgb kBlueLabel = MatchField::kBlueLabel;

    enum class MessageField { Shown, None };

    // Builds the elements as children of `window` in paint order, lays them
    // out now and on every resize of `window`, and gives `window` its
    // background. The caller owns the view and destroys it before `window`
    // and `model`; the widgets themselves belong to `window`. With
    // MessageField::None, Edit1 is null and the model's line is not shown.
    SceneView(QWidget* window, SceneModel& model, MessageField messageField = MessageField::Shown);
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

    QLineEdit* Edit1 = nullptr;
    MatchField* match; // the field and the score bar, over Edit1
    // The elements of `match`, by their design names.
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
    void showLine(const SceneSnapshot& scene);
    std::chrono::nanoseconds frameLength() const;

    QWidget* window_;
    SceneModel& model_;
    std::uint64_t shownEdit1Version_ = 0;
    RefreshPacer pacer_;
};

} // namespace tankduel
