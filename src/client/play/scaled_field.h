#pragma once
// The field as the play and watch windows show it: the picture of a scene
// view (the server's own field widgets, kept at the design's size and not
// shown) drawn again at the window's size, its proportions kept and the rest
// of the widget a margin. The tank pictures are drawn from their bitmaps at
// the scale of the moment, so they stay sharp: pixel for pixel at three
// times the design's size, without blur at whole multiples of that. Over the
// field: the score (score_band.h), the hits' bursts, and a banner
// (field_banner.h). An element whose place is not known is not drawn.
//
// UI thread only; the server's window has none of this.

#include "src/client/play/field_banner.h"
#include "src/client/play/score_band.h"
#include "src/feed/element.h"
#include "src/window/scene/scene_model.h"

#include <QPointer>
#include <QWidget>

namespace tankduel {

class HitEffects;
class SceneView;

class ScaledField : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kMargin = 0xFFB4B4B4;
    // The opening size, of the design's, where the screen leaves room.
    static constexpr qreal kDefaultScale = 1.25;

    explicit ScaledField(QWidget* parent);

    // Draws what `view` shows from now on, repainting after its refreshes.
    void follow(SceneView& view);
    // Draws the bursts and glows of `effects` (which follows the same view).
    void setEffects(HitEffects& effects);

    // Unknown elements are not drawn; all are known at first.
    void setKnown(Element element, bool known);
    bool isKnown(Element element) const { return known_[element.index()]; }
    void setScoreState(ScoreShown::State state);
    // The score as shown, and its text ("Red 2 : 0 Blue").
    ScoreShown score() const;
    QString scoreText() const { return tankduel::scoreText(score()); }
    FieldBanner& banner() { return *banner_; }

    // Field pixels per design pixel, and where the field stands.
    qreal scale() const;
    QRect fieldRect() const;

    void setDefaultScale(qreal scale);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintElements(QPainter& painter, qreal deviceScale);
    // After a refresh of the view: repaints only where an element left or
    // entered, and the score band when the score changed.
    void takeRefresh();
    QRect onScreen(const ElementState& element) const;

    QPointer<SceneView> view_;
    QMetaObject::Connection followed_;
    ElementState drawn_[kElementCount] = {}; // as last painted
    ScoreShown drawnScore_;
    QPointer<HitEffects> effects_;
    bool known_[kElementCount];
    ScoreShown::State scoreState_ = ScoreShown::State::Live;
    qreal defaultScale_ = kDefaultScale;
    FieldBanner* banner_;
};

} // namespace tankduel
