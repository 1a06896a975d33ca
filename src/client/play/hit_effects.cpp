/*
 * Animates scoring over the field. It compares SceneView's two score labels on each refresh, and a
 * rise starts two effects. One is a burst centred on the tank of the side that was hit. The other
 * is a pulse of the scorer's digit. Both last kFrames ticks of a timer that runs only while
 * ticking is on and some effect has frames left. Each tick decrements the counters, repaints only
 * the areas that change and emits frameChanged. Painting reads each effect's progress from its
 * frames left.
 */
#include "src/client/play/hit_effects.h"

#include "src/window/scene/design_geometry.h"
#include "src/window/scene_view.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace tankduel {

namespace {

// The burst's reach from the tank's centre (px) and its colours.
constexpr qreal kBurstReach = 30;
constexpr QRgb kFlash = 0xFFFFF6B0, kFire = 0xFFFFB020, kEmber = 0xFFE0301E;
constexpr QRgb kPulseGlow = 0xFFFFE680;
// The star has twice this many points, alternating ray tips and inner corners.
constexpr int kRays = 10;

Side other(Side side) {
    return side == Side::Red ? Side::Blue : Side::Red;
}

// Clamps alpha to 0..1, so fading formulas such as 1 - 3t that go negative simply become
// transparent.
QColor withAlpha(QRgb rgb, qreal alpha) {
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

// 0 at the first frame, 1 after the last.
qreal progress(int framesLeft) {
    // Frames left equal to kFrames gives 0, half of kFrames gives 0.5, and 0 gives 1.
    return qreal(HitEffects::kFrames - framesLeft) / HitEffects::kFrames;
}

} // namespace

HitEffects::HitEffects(QWidget* field) : QWidget(field) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(field->rect());
    raise();
    timer_.setTimerType(Qt::PreciseTimer);
    // Integer division: the interval is rounded down to whole milliseconds.
    timer_.setInterval(1000 / kFramesPerSecond);
    connect(&timer_, &QTimer::timeout, this, &HitEffects::advanceFrame);
}

// Drops the connection to any view followed before; take(true) records the current scores as a
// baseline without effects.
void HitEffects::follow(SceneView& view, bool fromNextRefresh) {
    disconnect(followed_);
    view_ = &view;
    followed_ = connect(&view, &SceneView::refreshed, this, [this] { take(false); });
    take(true);
    // Set after take(true), which would otherwise use up the flag; it makes the next refresh a
    // baseline too.
    startFromNextRefresh_ = fromNextRefresh;
}

void HitEffects::take(bool asStart) {
    // The flag applies to one call only and is cleared here.
    if (startFromNextRefresh_) {
        startFromNextRefresh_ = false;
        asStart = true;
    }
    for (Side side : {Side::Red, Side::Blue}) {
        // Each score is parsed from its label's text; text that is not a number reads as 0.
        const std::int32_t score = (side == Side::Red ? view_->Label1 : view_->Label2)->text().toInt();
        Effect& e = effect(side);
        // A count that starts again (a new connection) falls: no hit.
        const bool rose = score > e.score;
        e.score = score;
        // E.g. 3 to 4 starts effects; 4 to 0 after a reconnection only resets the baseline.
        if (rose && !asStart)
            start(side);
    }
}

void HitEffects::start(Side scorer) {
    // The burst goes on the tank of the side that was hit, at the middle of its drawn box.
    const ElementState& tank = view_->field->drawn(other(scorer) == Side::Red ? Element::RedTank : Element::BlueTank);
    Effect& hit = effect(other(scorer));
    hit.burstLeft = kFrames;
    hit.burstCentre = QPointF(qreal(tank.x) + qreal(tank.width) / 2, qreal(tank.y) + qreal(tank.height) / 2);
    effect(scorer).pulseLeft = kFrames;
    update(burstArea(hit.burstCentre));
    update(pulseArea(scorer));
    // While not ticking, the counters are set but wait; setTicking(true) starts the timer for
    // them.
    if (ticking_)
        timer_.start();
    emit scoreRose(scorer);
    emit frameChanged();
}

// Turning ticking on restarts the timer only when some burst or pulse still has frames left.
void HitEffects::setTicking(bool on) {
    ticking_ = on;
    if (!on)
        timer_.stop();
    else if (burstFramesLeft(Side::Red) + burstFramesLeft(Side::Blue) + pulseFramesLeft(Side::Red) +
                 pulseFramesLeft(Side::Blue) >
             0)
        timer_.start();
}

void HitEffects::advanceFrame() {
    bool showing = false;
    for (Side side : {Side::Red, Side::Blue}) {
        Effect& e = effect(side);
        if (e.burstLeft > 0) {
            --e.burstLeft;
            update(burstArea(e.burstCentre));
        }
        if (e.pulseLeft > 0) {
            --e.pulseLeft;
            update(pulseArea(side));
        }
        showing = showing || e.burstLeft > 0 || e.pulseLeft > 0;
    }
    // The timer stops once no effect has frames left; frameChanged is still emitted for this last
    // step.
    if (!showing)
        timer_.stop();
    emit frameChanged();
}

QRect HitEffects::burstArea(QPointF centre) const {
    // The reach plus 2 px on each side, so the edges of the ember ring are repainted too.
    return QRectF(centre.x() - kBurstReach - 2, centre.y() - kBurstReach - 2, 2 * kBurstReach + 4, 2 * kBurstReach + 4)
        .toAlignedRect();
}

QRect HitEffects::pulseArea(Side scorer) const {
    // The score label's box, and room around it for the grown digit.
    const int left = scorer == Side::Red ? 0 : width() - design::kLabelWidth;
    // The label's box in design geometry, on the left for red and the right for blue, widened 4 px
    // and heightened 12 px for the swollen digit.
    return QRect(left, design::kEdit1Height, design::kLabelWidth, design::kPanel1Height).adjusted(-4, -12, 4, 12);
}

void HitEffects::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBursts(painter);
    for (Side side : {Side::Red, Side::Blue})
        if (effect(side).pulseLeft > 0)
            paintPulse(painter, side, effect(side));
}

void HitEffects::paintBursts(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (Side side : {Side::Red, Side::Blue})
        if (effect(side).burstLeft > 0)
            paintBurst(painter, effect(side));
    painter.restore();
}

void HitEffects::paintBurst(QPainter& painter, const Effect& e) const {
    // A flash that fades fast, rays that shoot out and thin, and a ring of
    // embers that grows and fades.
    const qreal t = progress(e.burstLeft);
    painter.save();
    painter.translate(e.burstCentre);
    painter.setPen(Qt::NoPen);
    // The flash is fully faded by t = 1/3.
    painter.setBrush(withAlpha(kFlash, 1 - 3 * t));
    painter.drawEllipse(QPointF(0, 0), 8 + 10 * t, 8 + 10 * t);
    QPainterPath rays;
    // The square root makes rays shoot out fast early: at t = 0.25 the tips reach 10 + 20 * 0.5 =
    // 20 px.
    const qreal outer = 10 + (kBurstReach - 10) * std::sqrt(t), inner = 4 + 8 * t;
    for (int i = 0; i < 2 * kRays; ++i) {
        // Steps of pi/kRays place 2*kRays points once around the circle, turned by 0.3 rad.
        const qreal angle = std::numbers::pi * i / kRays + 0.3;
        // Even points are tips, every other one 70% as long; odd points form the inner ring.
        const qreal r = i % 2 == 0 ? outer * (i % 4 == 0 ? 1 : 0.7) : inner;
        const QPointF p(r * std::cos(angle), r * std::sin(angle));
        if (i == 0)
            rays.moveTo(p);
        else
            rays.lineTo(p);
    }
    rays.closeSubpath();
    painter.setBrush(withAlpha(kFire, 1 - t));
    painter.drawPath(rays);
    painter.setBrush(Qt::NoBrush);
    // The ember ring's pen thins from 3 px to 1 px.
    painter.setPen(QPen(withAlpha(kEmber, 1 - t), 3 - 2 * t));
    painter.drawEllipse(QPointF(0, 0), outer * 0.8, outer * 0.8);
    painter.restore();
}

void HitEffects::paintPulse(QPainter& painter, Side scorer, const Effect& e) const {
    // The digit grows and shrinks back twice over a glow that fades.
    const qreal t = progress(e.pulseLeft);
    // |sin(2πt)| is 0 at t = 0, 0.5 and 1 and peaks at 0.25 and 0.75: two swells.
    const qreal swell = std::abs(std::sin(2 * std::numbers::pi * t));
    const ScoreLabel* label = scorer == Side::Red ? view_->Label1 : view_->Label2;
    // Undoes the margin pulseArea added, giving the label's own box.
    const QRect box = pulseArea(scorer).adjusted(4, 12, -4, -12);
    const QFontMetricsF metrics(label->font());
    const qreal textWidth = metrics.horizontalAdvance(label->text());
    // The digit is drawn from the box's left edge; the centre is half its width in from there.
    const QPointF centre(box.left() + textWidth / 2, box.center().y() + 0.5);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(kPulseGlow, 0.9 * (1 - t)));
    painter.drawEllipse(centre, textWidth / 2 + 8 + 4 * swell, 10 + 4 * swell);
    painter.translate(centre);
    // At the peak of a swell the digit is drawn at 1.6 times its size, about its centre.
    painter.scale(1 + 0.6 * swell, 1 + 0.6 * swell);
    painter.setFont(label->font());
    painter.setPen(label->colour());
    // Half of ascent minus descent puts the text's vertical middle on the centre.
    const qreal baseline = (metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(QPointF(-textWidth / 2, baseline), label->text());
    painter.restore();
}

} // namespace tankduel
