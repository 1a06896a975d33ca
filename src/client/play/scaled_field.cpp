/*
 * Redraws a hidden scene view's field at this widget's size, keeping the design's proportions and
 * filling the rest with the margin colour. follow() ties the view's refreshes to takeRefresh,
 * which compares each element with the copy kept at the last paint and repaints only the squares
 * it left and entered, plus the score band when the score changed. paintEvent scales the painter
 * into design coordinates and draws the background, then the tanks, shells, bursts and score band.
 * While painting it records in drawn_ and drawnScore_ what it drew, which is what the next
 * takeRefresh compares against.
 */
#include "src/client/play/scaled_field.h"

#include "src/client/play/hit_effects.h"
#include "src/window/element_painter.h"
#include "src/window/scene/design_geometry.h"
#include "src/window/scene_view.h"
#include "src/window/tank_bitmaps.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace tankduel {

namespace {

constexpr QSizeF kDesign(design::kClientWidth, design::kClientHeight);
// Three bitmap pixels per design pixel, so a design scale of 3 maps each bitmap pixel to one
// device pixel.
constexpr qreal kBitmapPerBox = 3; // a 90-pixel bitmap in a 30-pixel box

// At a whole number of bitmap pixels per device pixel, square to the axes,
// the bitmap is drawn without smoothing: crisp, each of its pixels a block.
bool crisp(qreal deviceScale, qreal angle) {
    // Example: scale 1.5 at device pixel ratio 2 gives deviceScale 3, so 1 device pixel per bitmap
    // pixel, which is whole and so crisp at 0°. Scale 1.25 at ratio 1 gives about 0.42, which
    // rounds to 0 and so is smoothed. An angle of -90 also passes, since fmod returns -0.
    const qreal perBitmapPixel = deviceScale / kBitmapPerBox;
    const qreal whole = std::round(perBitmapPixel);
    return whole >= 1 && std::abs(perBitmapPixel - whole) < 1e-9 && std::fmod(angle, 90.0) == 0;
}

// Moves the origin to the box's centre so that any rotation turns about it, then draws the fitted
// rectangle shifted back by half the box. save/restore keep the transform and the smoothing hint
// from reaching later drawing.
void paintCrispTank(QPainter& painter, const ElementState& e, const QImage& bitmap, qreal deviceScale) {
    painter.save();
    painter.translate(qreal(e.x) + qreal(e.width) / 2, qreal(e.y) + qreal(e.height) / 2);
    if (const qreal degrees = std::fmod(qreal(e.angle), 360.0); degrees != 0)
        painter.rotate(degrees);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRectF fit = fitBitmapRect(QSizeF(bitmap.size()), QSizeF(e.width, e.height), deviceScale);
    painter.drawImage(fit.translated(-qreal(e.width) / 2, -qreal(e.height) / 2), bitmap);
    painter.restore();
}

} // namespace

// WA_OpaquePaintEvent holds because paintEvent fills the whole rect with the margin before
// anything else.
ScaledField::ScaledField(QWidget* parent) : QWidget(parent), banner_(new FieldBanner(this)) {
    setObjectName(QStringLiteral("scaledField"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    for (bool& known : known_)
        known = true;
}

// Dropping the previous connection first means a second follow() replaces the refresh source
// instead of adding one.
void ScaledField::follow(SceneView& view) {
    disconnect(followed_);
    view_ = &view;
    followed_ = connect(&view, &SceneView::refreshed, this, &ScaledField::takeRefresh);
    update();
}

// held is updated only when painting, so several refreshes before one paint still compare against
// what is on screen. Both the old and the new squares are invalidated, so the old picture is
// erased and the new one drawn.
void ScaledField::takeRefresh() {
    // A whole repaint per frame would cost a big window its frame rate.
    for (Element id : kElements) {
        const ElementState& now = view_->field->drawn(id);
        ElementState& held = drawn_[id.index()];
        if (now.x == held.x && now.y == held.y && now.width == held.width && now.height == held.height &&
            now.angle == held.angle && now.visible == held.visible)
            continue;
        update(onScreen(held));
        update(onScreen(now));
    }
    // The band's rectangle in widget pixels: the field's corner plus the band's design size times
    // the scale, widened by a pixel on each side for rounding.
    const ScoreShown score = this->score();
    if (score.red != drawnScore_.red || score.blue != drawnScore_.blue)
        update(QRectF(QPointF(fieldRect().topLeft()), scoreBand().size() * scale())
                   .toAlignedRect()
                   .adjusted(-1, -1, 1, 1));
}

// Example: a 30×30 box gives reach 42.4/2 + 2 ≈ 23.2. That makes a 46.4-wide square about its
// centre, clipped to the design area, mapped by scale and the field's offset, then widened by 1
// pixel. A hidden or undrawable element yields an empty rect.
QRect ScaledField::onScreen(const ElementState& e) const {
    const QRectF area(QPointF(0, 0), kDesign);
    if (!e.visible || !isDrawable(e, area))
        return {};
    // At any angle the box stays within the circle through its corners.
    const qreal reach = std::hypot(qreal(e.width), qreal(e.height)) / 2 + 2;
    const QPointF centre(qreal(e.x) + qreal(e.width) / 2, qreal(e.y) + qreal(e.height) / 2);
    const QRectF box = QRectF(centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)).intersected(area);
    const qreal s = scale();
    return QRectF(fieldRect().topLeft() + box.topLeft() * s, box.size() * s).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void ScaledField::setEffects(HitEffects& effects) {
    effects_ = &effects;
    // Every frame of the effects repaints the whole widget, not just the burst's area.
    connect(&effects, &HitEffects::frameChanged, this, qOverload<>(&QWidget::update));
}

void ScaledField::setKnown(Element element, bool known) {
    // An unchanged value causes no repaint.
    if (known_[element.index()] == known)
        return;
    known_[element.index()] = known;
    update();
}

void ScaledField::setScoreState(ScoreShown::State state) {
    if (state == scoreState_)
        return;
    scoreState_ = state;
    update();
}

ScoreShown ScaledField::score() const {
    ScoreShown score;
    score.state = scoreState_;
    if (view_) {
        // The score is read back from the view's label texts. Text that is not a number counts as
        // 0.
        score.red = view_->Label1->text().toInt();
        score.blue = view_->Label2->text().toInt();
    }
    if (effects_) {
        // The glow fades linearly with the frames left of the pulse, from 1 when it starts down to
        // 0.
        score.redGlow = qreal(effects_->pulseFramesLeft(Side::Red)) / HitEffects::kFrames;
        score.blueGlow = qreal(effects_->pulseFramesLeft(Side::Blue)) / HitEffects::kFrames;
    }
    return score;
}

qreal ScaledField::scale() const {
    // Example: a widget twice the design's width and 1.5 times its height gives 1.5, leaving
    // margins left and right.
    return std::min(width() / kDesign.width(), height() / kDesign.height());
}

QRect ScaledField::fieldRect() const {
    const qreal s = scale();
    // Rounds the size and centres it with integer division, so the field's corner falls on a whole
    // pixel.
    const int w = int(std::lround(kDesign.width() * s)), h = int(std::lround(kDesign.height() * s));
    // Whole pixels at the corner keep whole multiples unblurred.
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void ScaledField::setDefaultScale(qreal scale) {
    defaultScale_ = scale;
    updateGeometry();
}

QSize ScaledField::sizeHint() const {
    return (kDesign * defaultScale_).toSize();
}

QSize ScaledField::minimumSizeHint() const {
    return (kDesign / 2).toSize();
}

void ScaledField::resizeEvent(QResizeEvent* event) {
    banner_->setGeometry(fieldRect());
    QWidget::resizeEvent(event);
}

void ScaledField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!painter.isActive())
        return; // a paint event sent outside Qt's paint cycle
    painter.fillRect(rect(), QColor::fromRgba(kMargin));
    const QRect field = fieldRect();
    const qreal s = scale();
    // Where the pixels land (the backing store, or grab()'s image).
    const QPaintDevice* target = painter.paintEngine()->paintDevice();
    // Uses the device pixel ratio of the actual target, so grab() images and high-density screens
    // both get the right crisp test.
    const qreal deviceScale = s * (target ? target : painter.device())->devicePixelRatioF();
    painter.setClipRect(field);
    painter.translate(field.topLeft());
    painter.scale(s, s);
    painter.fillRect(QRectF(QPointF(0, 0), kDesign), QColor::fromRgba(SceneView::kBackground));
    paintElements(painter, deviceScale);
    if (effects_)
        effects_->paintBursts(painter);
    // Recorded at paint time so that takeRefresh repaints the band only when the shown score
    // differs.
    drawnScore_ = score();
    paintScoreBand(painter, drawnScore_);
}

void ScaledField::paintElements(QPainter& painter, qreal deviceScale) {
    if (!view_)
        return;
    // Every element's state is recorded, known or not, so leaving the unknown state is compared
    // against its real last place.
    for (Element id : kElements)
        drawn_[id.index()] = view_->field->drawn(id);
    const QRectF area(QPointF(0, 0), kDesign);
    auto shown = [&](Element id) {
        const ElementState& e = view_->field->drawn(id);
        return known_[id.index()] && e.visible && isDrawable(e, area);
    };
    for (Side side : {Side::Red, Side::Blue}) {
        const Element id = side == Side::Red ? Element::RedTank : Element::BlueTank;
        if (!shown(id))
            continue;
        const ElementState& e = view_->field->drawn(id);
        if (crisp(deviceScale, e.angle))
            paintCrispTank(painter, e, tankBitmap(side), deviceScale);
        else
            paintTank(painter, e, tankBitmap(side), deviceScale);
    }
    // Shells come after the tanks, so they are drawn over them.
    if (shown(Element::RedShell))
        paintShell(painter, view_->field->drawn(Element::RedShell), QColor::fromRgba(FieldOverlay::kRedShell));
    if (shown(Element::BlueShell))
        paintShell(painter, view_->field->drawn(Element::BlueShell), QColor::fromRgba(FieldOverlay::kBlueShell));
}

} // namespace tankduel
