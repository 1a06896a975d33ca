/*
 * Decides what the scaled field shows over the picture. showConnection and showMatchEnd each write
 * a banner and report whether they did; PlayScreen::refresh rebuilds the whole state on every
 * signal in a fixed priority: connection away, then match over, then the keyboard notice, else a
 * clear banner. It also chooses which view the field follows and which tanks are known from the
 * seat and whether the stream is shown.
 */
#include "src/client/play/play_screen.h"

#include "src/client/net/connection_failure.h"
#include "src/client/play/match_banner.h"
#include "src/client/play/play_field.h"
#include "src/client/play/reconnecting_socket.h"
#include "src/client/play/watch_connection.h"

namespace tankduel {

bool showConnection(ScaledField& field, const ReconnectingSocket& connection, const QString& name,
                    const QString& consequence, bool everUp) {
    // While connected the banner is left to the caller, which returns false.
    if (connection.isConnected()) {
        field.setScoreState(ScoreShown::State::Live);
        return false;
    }
    // Once a connection was up the old score stays as last known; before that it is unknown.
    field.setScoreState(everUp ? ScoreShown::State::LastKnown : ScoreShown::State::Unknown);
    // No ended attempt yet means the first attempt is still running, shown as connecting.
    const std::optional<ConnectionFailure>& why = connection.lastEnd();
    const QString title = why ? QStringLiteral("Not connected") : QStringLiteral("Connecting...");
    QString detail =
        why ? QStringLiteral("%1 %2: %3").arg(name, connection.where(), QString::fromStdString(reasonWords(*why)))
            : QStringLiteral("%1 %2").arg(name, connection.where());
    if (!consequence.isEmpty())
        detail += u'\n' + consequence;
    // The retry line appears only after an attempt or connection has ended.
    if (why)
        detail += QStringLiteral("\nTrying again every second.");
    field.banner().showMessage(title, detail, FieldBanner::Dim::Yes);
    return true;
}

bool showMatchEnd(ScaledField& field, const MatchBanner& judge) {
    if (!judge.over())
        return false;
    // The judge's first line is the title and the rest the detail; an empty text still gives one
    // element.
    const QStringList words = judge.shownText().split(u'\n');
    field.banner().showMessage(words.front(), words.mid(1).join(u'\n'), FieldBanner::Dim::Yes);
    return true;
}

// Parented to the field, so it goes when the field goes; the closing refresh shows the initial
// state.
PlayScreen::PlayScreen(ScaledField& field, PlayField& stage, Seat seat, ReconnectingSocket& connection)
    : QObject(&field), field_(field), stage_(stage), seat_(seat), connection_(connection) {
    field_.setEffects(stage_.effects());
    // A lost connection's reason comes with its status, just after it ends.
    connect(&connection_, &ReconnectingSocket::statusChanged, this, &PlayScreen::refresh);
    connect(&connection_, &ReconnectingSocket::connected, this, &PlayScreen::refresh);
    // A won or newly begun match brings the end banner up or clears it.
    connect(&stage_.banner(), &MatchBanner::won, this, &PlayScreen::refresh);
    connect(&stage_.banner(), &MatchBanner::newMatch, this, &PlayScreen::refresh);
    refresh();
}

void PlayScreen::followStream(WatchConnection& stream) {
    connect(&stream, &WatchConnection::liveChanged, this, &PlayScreen::refresh);
    refresh();
}

void PlayScreen::refresh() {
    const bool streamShown = stage_.showsStream();
    // The shown view can change between calls when the stream comes or goes, so it is followed
    // again each time.
    field_.follow(stage_.shownView());
    // A one-side seat's own lines place only its own tank and shell.
    for (Element e : kElements)
        field_.setKnown(e,
                        streamShown || seat_ == Seat::HotSeat || (e.side() == Side::Red) == (seat_ == Seat::RedOnly));
    // Latches: once up, the score stays last known after later losses.
    everUp_ = everUp_ || connection_.isConnected();
    if (showConnection(field_, connection_, QStringLiteral("Server"),
                       QStringLiteral("The keys do nothing until it is back."), everUp_))
        return;
    // A finished match takes the banner over the keyboard notice.
    if (showMatchEnd(field_, stage_.banner()))
        return;
    const QStringList notice = stage_.noticeText().split(u'\n');
    // An empty notice clears whatever banner an earlier call left.
    if (!stage_.noticeText().isEmpty())
        field_.banner().showMessage(notice.front(), notice.mid(1).join(u'\n'), FieldBanner::Dim::No,
                                    FieldBanner::kNoticeCard);
    else
        field_.banner().clear();
}

} // namespace tankduel
