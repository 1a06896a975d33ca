#pragma once
// The play window's picture of the match: the playing field and the score bar
// drawn by the server's own scene widgets, from the lines this client sent.
//
// It keeps a scene of its own and feeds it the way the server does: each
// report is applied with the server's rules as the line it was sent as, so
// the field shows what the server draws from these lines and the bar counts
// the hits the server counts from them (all of them on one keyboard; with one side,
// its own shells' hits as far as it can tell). While the window does not
// have the keyboard, a notice asks for a click (shown by the window's scaled
// field, scaled_field.h, which shows this picture on screen).
//
// With the server's watch stream (addStream()), the field shows the whole
// match from a second scene that the stream fills, and the bar the server's
// scores, while the stream is live; while it is away, the field falls back
// to this client's lines.
//
// A hit shows as a burst on the hit tank and a pulse of the score digit, in
// whichever scene is shown (hit_effects.h). The end of a match (first to N)
// shows as a banner over the field (match_banner.h), judged from the scene
// shown when its score bar is the match.
//
// 367 by 480 logical pixels, the match window's design size, the bar at its
// design place; not shown itself. UI thread only.

#include "src/feed/position_report.h"
#include "src/window/scene/scene_model.h"
#include "src/window/scene_view.h"

#include <QWidget>

#include <memory>
#include <span>

namespace tankduel {

class HitEffects;
class MatchBanner;

class PlayField : public QWidget {
public:
    explicit PlayField(QWidget* parent);
    ~PlayField() override;

    // Makes the scene the watch stream fills, and its view, hidden until
    // showStream(true). Once only.
    void addStream();
    SceneModel* streamScene() { return streamModel_.get(); }
    SceneView* streamView() { return streamView_.get(); }
    // Shows the stream's scene (true) or this client's (false).
    void showStream(bool shown);
    bool showsStream() const { return showsStream_; }
    // The view of the scene shown.
    SceneView& shownView() { return showsStream_ ? *streamView_ : *view_; }

    // Applies the reports, in order, as the server applies the lines they
    // were sent as (whole numbers, which a line carries exactly); the picture
    // follows within a frame. The field has no message field to show them in.
    void showReports(std::span<const PositionReport> reports);
    // The count starts again from 0 (a new connection: the server may be new).
    void resetCount();
    void setFocusNotice(bool shown);
    // Whether this client's own count is the match (hot seat: every line
    // scored came from here), so the end of a match is judged from it while
    // the stream is not shown; the stream's scores are always judged.
    void setOwnCountIsMatch(bool match);
    // The end of a match, over whichever scene is shown.
    MatchBanner& banner() { return *banner_; }

    const SceneModel& scene() const { return model_; }
    SceneView& view() { return *view_; }
    HitEffects& effects() { return *effects_; }
    // Empty while the notice is hidden.
    QString noticeText() const;

private:
    SceneModel model_;
    std::unique_ptr<SceneView> view_;
    HitEffects* effects_;
    MatchBanner* banner_;
    bool ownCountIsMatch_ = false;
    bool notice_ = false;
    std::unique_ptr<SceneModel> streamModel_;
    std::unique_ptr<SceneView> streamView_;
    bool showsStream_ = false;
};

} // namespace tankduel
