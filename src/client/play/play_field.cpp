#include "src/client/play/play_field.h"

#include "src/client/play/hit_effects.h"
#include "src/client/play/match_banner.h"
#include "src/feed/position_line.h"
#include "src/window/scene/design_geometry.h"
#include "src/window/scene/position_update.h"

#include <QLabel>

#include <vector>

namespace tankduel {

namespace {

// The line a report is sent as, read: its element and its three numbers.
PositionLine lineOf(const PositionReport& report) {
    PositionLine line;
    line.element = report.element();
    line.numbersRead = 3;
    line.values[0] = float(report.x);
    line.values[1] = float(report.y);
    line.values[2] = float(report.angle);
    return line;
}

// Over the middle of the field, clear of the tanks' start places.
constexpr QRect kNoticeBox(40, 190, 287, 64);

} // namespace

QLabel* makeFieldCaption(QWidget* field) {
    // Made before the view, so the field's elements cover it as they cover
    // the server's message field.
    auto* caption = new QLabel(field);
    caption->setObjectName(QStringLiteral("caption"));
    caption->setGeometry(0, 0, design::kClientWidth, design::kEdit1Height);
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    caption->setContentsMargins(6, 0, 6, 0);
    return caption;
}

PlayField::PlayField(QWidget* parent) : QWidget(parent) {
    setFixedSize(design::kClientWidth, design::kClientHeight);

    caption_ = makeFieldCaption(this);
    view_ = std::make_unique<SceneView>(this, model_, SceneView::MessageField::None);
    effects_ = new HitEffects(this);
    effects_->follow(*view_, false);
    banner_ = new MatchBanner(this);
    banner_->follow(*view_, ownCountIsMatch_);

    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setGeometry(kNoticeBox);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setStyleSheet(QStringLiteral("QLabel { background: #FFE680; color: black; border: 1px solid #806000; }"));
    notice_->setText(QStringLiteral("<b>Click here to play</b><br>the keys go to another window now"));
    notice_->hide();
    showCaption();
}

PlayField::~PlayField() = default;

void PlayField::addStream() {
    if (streamModel_)
        return;
    streamModel_ = std::make_unique<SceneModel>();
    streamView_ = std::make_unique<SceneView>(this, *streamModel_, SceneView::MessageField::None);
    streamView_->match->hide();
    effects_->raise(); // over both fields
    banner_->raise();
    notice_->raise();
    showCaption();
}

void PlayField::showStream(bool shown) {
    if (!streamView_ || shown == showsStream_)
        return;
    showsStream_ = shown;
    streamView_->match->setVisible(shown);
    view_->match->setVisible(!shown);
    // The stream's first block brings the whole match, not a hit.
    effects_->follow(shown ? *streamView_ : *view_, shown);
    banner_->follow(shown ? *streamView_ : *view_, shown || ownCountIsMatch_);
    showCaption();
}

void PlayField::showCaption() {
    if (showsStream_)
        caption_->setText(
            QStringLiteral("Below: the whole match from the server's watch stream. The score bar is the server's."));
    else if (streamView_)
        caption_->setText(
            QStringLiteral("The watch stream is away. Below: this client's lines, and the hits they scored since it "
                           "connected."));
    else
        caption_->setText(
            QStringLiteral("Below: the hits this client's lines scored since it connected. "
                           "The server's window keeps the match."));
}

void PlayField::showReports(std::span<const PositionReport> reports) {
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
    banner_->follow(showsStream_ ? *streamView_ : *view_, showsStream_ || ownCountIsMatch_);
}

void PlayField::setFocusNotice(bool shown) {
    notice_->setVisible(shown);
}

QString PlayField::captionText() const {
    return caption_->text();
}

QString PlayField::noticeText() const {
    return notice_->isVisibleTo(this) ? notice_->text() : QString();
}

} // namespace tankduel
