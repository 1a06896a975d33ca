#pragma once
// The window of `tankduel-feed watch`, titled "tankduel watch": the match as
// the server's watch stream gives it, for a second screen. The playing field
// and the server's score bar, drawn by the server's own scene widgets, with a
// caption in the message field's place, and under them how the stream
// stands. While the stream is away the field keeps the last picture it gave.
// A hit shows as a burst and a pulse of the score (hit_effects.h), the end
// of a match as a banner (match_banner.h: first to N, with --first-to).
//
// UI thread only. It takes no keys: it only watches.

#include "src/client/play/watch_connection.h"
#include "src/window/scene/scene_model.h"
#include "src/window/scene_view.h"

#include <QWidget>

#include <memory>

class QLabel;

namespace tankduel {

class HitEffects;
class MatchBanner;

class WatchWindow : public QWidget {
public:
    // Connects to the stream on host:port at once.
    WatchWindow(const QString& host, quint16 port, QWidget* parent = nullptr);
    ~WatchWindow() override;

    WatchConnection& stream() { return *stream_; }
    const SceneModel& scene() const { return model_; }
    SceneView& view() { return *view_; }
    QWidget& field() { return *field_; }
    // Ticking from the start; tests turn it off and count frames themselves.
    HitEffects& effects() { return *effects_; }
    // The end of a match (first to N, none until its target is set).
    MatchBanner& banner() { return *banner_; }
    QString captionText() const;
    QString statusText() const;

private:
    void showLive(bool live);

    SceneModel model_;
    QWidget* field_;
    QLabel* caption_;
    std::unique_ptr<SceneView> view_;
    HitEffects* effects_;
    MatchBanner* banner_;
    QLabel* status_;
    std::unique_ptr<WatchConnection> stream_;
};

} // namespace tankduel
