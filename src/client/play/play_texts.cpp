#include "src/client/play/play_texts.h"

#include <QStringList>

namespace tankduel {

namespace {

const QString kRematchHelp =
    QStringLiteral("R: a new match once one is won (the server started for this window starts again)\n");

QLatin1String sideName(Side side) {
    return QLatin1String(side == Side::Red ? "Red" : "Blue");
}

} // namespace

QString playTitle(Seat seat) {
    switch (seat) {
    case Seat::RedOnly:
        return QStringLiteral("tankduel play: red");
    case Seat::BlueOnly:
        return QStringLiteral("tankduel play: blue");
    case Seat::HotSeat:
        break;
    }
    return QStringLiteral("tankduel play");
}

QString keyHelp(Seat seat, bool rematch) {
    const bool hotSeat = seat == Seat::HotSeat;
    QString help =
        hotSeat ? QStringLiteral(
                      "Red: W/S drive, A/D turn, Space fires\n"
                      "Blue: \u2191/\u2193 drive, \u2190/\u2192 turn, Enter fires\n"
                      "N: a new round, both tanks back at the start\n")
                : QStringLiteral("%1: W/S or \u2191/\u2193 drive, A/D or \u2190/\u2192 turn, Space or Enter fires\n")
                      .arg(sideName(seat == Seat::RedOnly ? Side::Red : Side::Blue));
    if (rematch)
        help += kRematchHelp;
    help += QStringLiteral(
        "A held turn stops a moment at every eighth of a turn (0, 45, 90... degrees).\n"
        "M: sound off and on\n");
    QStringList places{QStringLiteral("W A S D")};
    if (hotSeat)
        places << QStringLiteral("N");
    if (rematch)
        places << QStringLiteral("R");
    const QString last = QStringLiteral("M");
    return help + QStringLiteral(
                      "Keys by place: the keys in the %1 and %2 places, whatever they read. Keep this "
                      "window focused.")
                      .arg(places.join(QStringLiteral(", ")), last);
}

QString serverText(bool startedHere, const QString& host) {
    return startedHere ? QStringLiteral("Playing on a server started for this window")
                       : QStringLiteral("Playing on the server at %1").arg(host);
}

QString newMatchHint(bool startedHere) {
    return startedHere ? QStringLiteral("R: a new match (the server started for this window starts again)")
                       : QStringLiteral("A new match begins when the server is restarted.");
}

QString computerTitle(Side person, const LevelRules& level) {
    return QStringLiteral("tankduel play: %1 against the computer, %2")
        .arg(person == Side::Red ? QLatin1String("red") : QLatin1String("blue"),
             QLatin1String(level.name.data(), qsizetype(level.name.size())));
}

QString keyHelpAgainstComputer(Side person, bool rematch) {
    return QStringLiteral(
               "%1: W/S or \u2191/\u2193 drive, A/D or \u2190/\u2192 turn, Space or Enter fires\n"
               "%2"
               "A held turn stops a moment at every eighth of a turn (0, 45, 90... degrees).\n"
               "M: sound off and on\n"
               "Keys by place: the keys in the W A S D and M places, whatever they read. Keep this window "
               "focused.")
        .arg(sideName(person), rematch ? kRematchHelp : QString());
}

QString opponentText(Side computer, const LevelRules& level) {
    return QStringLiteral("%1: the computer, level %2 (it reacts after %3 ticks and aims within %4 degrees)")
        .arg(sideName(computer), QLatin1String(level.name.data(), qsizetype(level.name.size())))
        .arg(level.delayTicks)
        .arg(level.aimErrorDegrees);
}

QString hitRule(bool exact, bool streamAsked) {
    if (exact)
        return QStringLiteral("Hits: exact, the other tank from the watch stream");
    if (streamAsked)
        return QStringLiteral("Hits: 30-pixel steps, the watch stream is away (the other tank unknown)");
    return QStringLiteral("Hits: 30-pixel steps, no watch stream (--watch-port shows the other tank)");
}

QString soundText(bool available, bool muted) {
    if (!available)
        return QStringLiteral("Sound: none, no audio output");
    return muted ? QStringLiteral("Sound: off (M turns it on)") : QStringLiteral("Sound: on (M turns it off)");
}

QString sideStateText(Side side, const SideState& state) {
    QStringList doing;
    if (state.moving)
        doing << QStringLiteral("moving");
    if (state.turning)
        doing << QStringLiteral("turning");
    if (state.shellFlying)
        doing << QStringLiteral("shell in flight");
    if (doing.isEmpty())
        doing << QStringLiteral("standing");
    return QStringLiteral("%1 tank at (%2, %3), angle %4: %5")
        .arg(sideName(side))
        .arg(state.x)
        .arg(state.y)
        .arg(state.angle)
        .arg(doing.join(QStringLiteral(", ")));
}

} // namespace tankduel
