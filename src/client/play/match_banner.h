#pragma once
// The end of a match over a field: first to N (first_to.h) judged from the
// scores a SceneView shows after each refresh, and when a side gets there a
// banner over the field naming the winner and the score ("Red wins 5 : 3",
// the winner's score first) with a line under it on how a new match begins.
// The banner goes once the scores shown are back to 0 : 0, a new match.
//
// Used by the play window's field and the spectator window. UI thread only.

#include "src/client/sim/first_to.h"

#include <QLabel>
#include <QString>

namespace tankduel {

class SceneView;

// "Red wins 5 : 3".
QString winnerText(Side winner, std::int32_t winnerScore, std::int32_t loserScore);

class MatchBanner : public QLabel {
    Q_OBJECT
public:
    // Over `field` (the design's 367 by 480), hidden; no end until setTarget().
    explicit MatchBanner(QWidget* field);

    // The score that ends a match; 0: none.
    void setTarget(int target);
    const FirstTo& judge() const { return judge_; }
    bool over() const { return judge_.over(); }

    // Judges what `view` shows from now on: at once, then after each of its
    // refreshes. With `judging` false, nothing is judged (a field whose score
    // bar is not the match) and a shown banner stays until it is on again.
    void follow(SceneView& view, bool judging = true);

    // The line under the winner: how a new match begins here.
    void setHint(const QString& hint);
    // The banner's words while it shows (the winner, an LF, the hint);
    // empty while hidden.
    QString shownText() const;

signals:
    void won(tankduel::Side winner);
    void newMatch();

private:
    void take();
    void show();

    FirstTo judge_;
    SceneView* view_ = nullptr;
    bool judging_ = false;
    QMetaObject::Connection followed_;
    QString hint_;
    QString plain_; // the banner's words, without markup
};

} // namespace tankduel
