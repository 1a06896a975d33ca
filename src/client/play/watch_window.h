#pragma once
// The window of `tankduel-feed watch`, titled "tankduel watch": the match as
// the server's watch stream gives it, for a second screen or a projector.
// The field, drawn from the server's own scene widgets at the design's size
// (not shown) and shown scaled to the window (scaled_field.h) with the
// score over it, and under it how the stream stands. While the stream is
// away the field dims under a banner that says why, no tank is drawn (its
// place is not known) and the score is marked as the last known. A hit
// shows as a burst and a glow of the score (hit_effects.h). F11 toggles full
// screen. The end of a match shows as a banner over the field
// (match_banner.h judges it: first to N, with --first-to).
//
// UI thread only. It takes no keys but F11: it only watches.

#include "src/client/play/watch_connection.h"
#include "src/window/scene/scene_model.h"
#include "src/window/scene_view.h"

#include <QWidget>

#include <memory>

class QLabel;

namespace tankduel {

class HitEffects;
class MatchBanner;
class ScaledField;

class WatchWindow : public QWidget {
public:
    // Connects to the stream on host:port at once.
    WatchWindow(const QString& host, quint16 port, QWidget* parent = nullptr);
    ~WatchWindow() override;

    WatchConnection& stream() { return *stream_; }
    const SceneModel& scene() const { return model_; }
    SceneView& view() { return *view_; }
    // The picture at the design's size, and the field that shows it.
    QWidget& field() { return *field_; }
    ScaledField& screen() { return *scaled_; }
    // Ticking from the start; tests turn it off and count frames themselves.
    HitEffects& effects() { return *effects_; }
    // The end of a match (first to N, none until its target is set).
    MatchBanner& banner() { return *banner_; }
    QString statusText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showLive(bool live);

    SceneModel model_;
    QWidget* field_;
    std::unique_ptr<SceneView> view_;
    HitEffects* effects_;
    MatchBanner* banner_;
    ScaledField* scaled_;
    QLabel* status_;
    std::unique_ptr<WatchConnection> stream_;
    bool everLive_ = false;
};

} // namespace tankduel
