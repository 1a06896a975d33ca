/*
 * Builds the play window's picture: its own scene and view, with hit effects and a match banner
 * following that view, and on request a second scene and view for the watch stream. Reports become
 * position lines and are applied to the own scene in one batch. showStream swaps which view's
 * match widget is visible and points effects and banner at it. setOwnCountIsMatch decides whether
 * the own scene's score can end a match. addStream must come before showStream(true), or the swap
 * does nothing.
 */
#include "src/client/play/play_field.h"

#include "src/client/play/hit_effects.h"
#include "src/client/play/match_banner.h"
#include "src/feed/position_line.h"
#include "src/window/scene/design_geometry.h"
#include "src/window/scene/position_update.h"

#include <vector>

namespace tankduel {

namespace {

// The line a report is sent as, read: its element and its three numbers.
PositionLine lineOf(const PositionReport& report) {
    // numbersRead of 3 marks all three values as present, so the line is applied like a full line
    // read from the feed.
    PositionLine line;
    line.element = report.element();
    line.numbersRead = 3;
    line.values[0] = float(report.x);
    line.values[1] = float(report.y);
    line.values[2] = float(report.angle);
    return line;
}

} // namespace

PlayField::PlayField(QWidget* parent) : QWidget(parent) {
    setFixedSize(design::kClientWidth, design::kClientHeight);

    // The view is made first because the effects and the banner are pointed at it right after.
    view_ = std::make_unique<SceneView>(this, model_, SceneView::MessageField::None);
    effects_ = new HitEffects(this);
    effects_->follow(*view_, false);
    // The judge of a match's end; the scaled field shows its words (play_screen.h).
    banner_ = new MatchBanner(this);
    // ownCountIsMatch_ is still false here, so the own scene's score ends no match until
    // setOwnCountIsMatch(true).
    banner_->follow(*view_, ownCountIsMatch_);
}

PlayField::~PlayField() = default;

void PlayField::addStream() {
    if (streamModel_)
        return;
    streamModel_ = std::make_unique<SceneModel>();
    streamView_ = std::make_unique<SceneView>(this, *streamModel_, SceneView::MessageField::None);
    // The stream's widgets exist from now on but stay hidden until showStream(true).
    streamView_->match->hide();
    // The stream view is a later child and would otherwise stack above the effects.
    effects_->raise(); // over both fields
}

void PlayField::showStream(bool shown) {
    // Before addStream there is no stream view to swap to, and an unchanged value would only
    // re-point the effects and banner.
    if (!streamView_ || shown == showsStream_)
        return;
    showsStream_ = shown;
    streamView_->match->setVisible(shown);
    view_->match->setVisible(!shown);
    // The stream's first block brings the whole match, not a hit.
    effects_->follow(shown ? *streamView_ : *view_, shown);
    // With the stream shown the flag is always true, so the stream's scores are always judged.
    banner_->follow(shown ? *streamView_ : *view_, shown || ownCountIsMatch_);
}

void PlayField::showReports(std::span<const PositionReport> reports) {
    // All lines are built first and applied in one call, keeping the reports' order.
    std::vector<PositionLine> lines;
    lines.reserve(reports.size());
    for (const PositionReport& report : reports)
        lines.push_back(lineOf(report));
    applyPositionLines(model_, lines);
}

void PlayField::resetCount() {
    SceneModel::Change change = model_.change();
    change.setCounters(0, 0);
    change.setLabel(Side::Red, 0);
    change.setLabel(Side::Blue, 0);
}

void PlayField::setOwnCountIsMatch(bool match) {
    ownCountIsMatch_ = match;
    // Before addStream showsStream_ is false, so only *view_ is ever taken here.
    banner_->follow(showsStream_ ? *streamView_ : *view_, showsStream_ || ownCountIsMatch_);
}

void PlayField::setFocusNotice(bool shown) {
    // Nothing is redrawn here; PlayScreen::refresh reads noticeText and shows it.
    notice_ = shown;
}

QString PlayField::noticeText() const {
    // The newline splits it into the banner's title and its detail.
    return notice_ ? QStringLiteral("Click here to play\nthe keys go to another window now") : QString();
}

} // namespace tankduel
