#pragma once
// What the play and watch windows show over their scaled field, and how a
// connection's state reaches it: while the connection is not up, the field
// dims under a banner that says so and why (refused, host not found, timed
// out, closed), the score is marked as the last known, and a tank whose
// place is not known is not drawn; all back to normal once it is up.
//
// PlayScreen does it for the play window: the field shows the stage's
// picture (play_field.h), the stream's while it is live; a one-side seat's
// own lines know nothing of the other tank, so it is drawn only from the
// stream. While the window lacks the keyboard, a notice asks for a click;
// a match that is over shows its winner (the stage's judge, match_banner.h).
// UI thread only.

#include "src/client/play/scaled_field.h"
#include "src/client/sim/duel_game.h"

#include <QObject>
#include <QString>

namespace tankduel {

class MatchBanner;
class PlayField;
class ReconnectingSocket;
class WatchConnection;

// Shows on `field` the state of `connection` (named `name`: "Server",
// "Watch stream"), with `consequence` as a line of the banner; returns
// whether it is away. `everUp`: whether a score was ever known.
bool showConnection(ScaledField& field, const ReconnectingSocket& connection, const QString& name,
                    const QString& consequence, bool everUp);

// Shows on `field` the end of a match `judge` tells (the winner, the score,
// how a new match begins), over the dimmed field; false, and nothing shown,
// while no match is over.
bool showMatchEnd(ScaledField& field, const MatchBanner& judge);

class PlayScreen : public QObject {
public:
    // The field, stage and connection outlive this.
    PlayScreen(ScaledField& field, PlayField& stage, Seat seat, ReconnectingSocket& connection);

    // The stage's stream is followed from now on: its picture shows while
    // it is live.
    void followStream(WatchConnection& stream);
    // Shows the state of the moment again (the focus changed, the stream
    // came or went).
    void refresh();

private:
    ScaledField& field_;
    PlayField& stage_;
    Seat seat_;
    ReconnectingSocket& connection_;
    bool everUp_ = false;
};

} // namespace tankduel
