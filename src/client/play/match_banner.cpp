/*
 * Judges a followed SceneView's two score labels with a FirstTo after each refresh, and shows or
 * hides a winner banner by the change the judge reports. setTarget and follow both judge at once.
 * show() builds the rich text from the judge's winner, the final scores and the hint.
 */
#include "src/client/play/match_banner.h"

#include "src/window/scene_view.h"

namespace tankduel {

namespace {

// In the field's lower half, clear of the start places and the focus notice.
constexpr QRect kBannerBox(20, 290, 327, 80);

} // namespace

QString winnerText(Side winner, std::int32_t winnerScore, std::int32_t loserScore) {
    return QStringLiteral("%1 wins %2 : %3")
        .arg(QLatin1String(winner == Side::Red ? "Red" : "Blue"))
        .arg(winnerScore)
        .arg(loserScore);
}

MatchBanner::MatchBanner(QWidget* field) : QLabel(field) {
    setObjectName(QStringLiteral("banner"));
    setGeometry(kBannerBox);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("QLabel { background: #FFF4C0; color: black; border: 2px solid #806000; }"));
    hide();
}

void MatchBanner::setTarget(int target) {
    // A fresh judge forgets any earlier win, so the banner hides before the shown scores are
    // judged against the new target.
    judge_ = FirstTo(target);
    hide();
    take();
}

void MatchBanner::follow(SceneView& view, bool judging) {
    // Dropping the old connection first keeps a single view feeding the judge, so following again
    // does not call take() twice per refresh.
    disconnect(followed_);
    view_ = &view;
    judging_ = judging;
    followed_ = connect(&view, &SceneView::refreshed, this, &MatchBanner::take);
    take();
}

void MatchBanner::setHint(const QString& hint) {
    hint_ = hint;
    // The hint reaches the banner at once only while a match is over; otherwise it is used at the
    // next win.
    if (judge_.over())
        show();
}

QString MatchBanner::shownText() const {
    return isVisibleTo(parentWidget()) ? plain_ : QString();
}

void MatchBanner::take() {
    if (!view_ || !judging_)
        return;
    // A label whose text does not parse counts as 0, since QString::toInt returns 0 on failure.
    const std::int32_t red = view_->Label1->text().toInt(), blue = view_->Label2->text().toInt();
    switch (judge_.take(red, blue)) {
    case FirstTo::Change::None:
        return;
    case FirstTo::Change::Won:
        show();
        emit won(*judge_.winner());
        return;
    case FirstTo::Change::NewMatch:
        hide();
        emit newMatch();
        return;
    }
}

void MatchBanner::show() {
    // Reached from take() on a win or from setHint() while over(), so winner() holds a side.
    const Side winner = *judge_.winner();
    const Side loser = winner == Side::Red ? Side::Blue : Side::Red;
    const QString words = winnerText(winner, judge_.finalScore(winner), judge_.finalScore(loser));
    // plain_ keeps the unmarked words for shownText(); only the markup copy escapes the hint.
    plain_ = hint_.isEmpty() ? words : words + QLatin1Char('\n') + hint_;
    QString text = QStringLiteral("<span style='font-size:18pt'><b>%1</b></span>").arg(words);
    if (!hint_.isEmpty())
        text += QStringLiteral("<br>") + hint_.toHtmlEscaped();
    setText(text);
    // Raising puts the banner above sibling widgets added to the field after it.
    raise();
    QLabel::show();
}

} // namespace tankduel
