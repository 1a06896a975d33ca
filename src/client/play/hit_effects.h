#pragma once
// What a hit looks like in the play and watch windows: when a side's score
// rises in the scene shown, the hit tank (the other side's) shows a burst
// where it stands, and the side's score digit pulses, for kFrames frames.
//
// A transparent layer over the field and score bar of a SceneView, made by
// the client: the server's window has none. It reads what the view shows
// after each of its refreshes (the labels and the tanks as drawn), so it
// sees exactly the rises the player sees. Frames are counted, not timed: a
// timer at kFramesPerSecond advances them while something shows, and tests
// call advanceFrame() themselves. UI thread only.

#include "src/feed/element.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>

namespace tankduel {

class SceneView;

class HitEffects : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFrames = 30;
    static constexpr int kFramesPerSecond = 60;

    // Covers `field`, over the children it has now.
    explicit HitEffects(QWidget* field);

    // Watches `view` from now on, taking what it shows as the start. With
    // `fromNextRefresh`, the view's next refresh is taken as the start too,
    // not as a rise: it brings a whole new scene (a watch stream's first
    // block), not a hit.
    void follow(SceneView& view, bool fromNextRefresh);

    // On: a timer advances the frames while an effect shows. Off: only
    // advanceFrame() does.
    void setTicking(bool on);
    void advanceFrame();

    // Frames still to show of the burst on the side's tank, and of the pulse
    // of the side's score; 0 when none shows.
    int burstFramesLeft(Side tank) const { return effect(tank).burstLeft; }
    int pulseFramesLeft(Side scorer) const { return effect(scorer).pulseLeft; }

    // The bursts showing, in the field's design coordinates, for a field
    // drawn at another scale (scaled_field.h).
    void paintBursts(QPainter& painter) const;

signals:
    // The side's score rose in the scene shown (once per refresh that shows
    // a rise).
    void scoreRose(tankduel::Side scorer);
    // An effect began or moved on by a frame.
    void frameChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Effect {
        int burstLeft = 0;      // on this side's tank
        QPointF burstCentre;    // where the tank stood when hit
        int pulseLeft = 0;      // of this side's score digit
        std::int32_t score = 0; // as last seen
    };
    Effect& effect(Side side) { return effects_[int(side) - 1]; }
    const Effect& effect(Side side) const { return effects_[int(side) - 1]; }

    void take(bool asStart);
    void start(Side scorer);
    void paintBurst(QPainter& painter, const Effect& e) const;
    void paintPulse(QPainter& painter, Side scorer, const Effect& e) const;
    QRect burstArea(QPointF centre) const;
    QRect pulseArea(Side scorer) const;

    SceneView* view_ = nullptr;
    QMetaObject::Connection followed_;
    bool startFromNextRefresh_ = false;
    Effect effects_[2];
    bool ticking_ = false;
    QTimer timer_;
};

} // namespace tankduel
