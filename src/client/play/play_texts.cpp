/*
 * Builds the play window's texts from the seat, the computer level and a tank's state: titles, key
 * help, server and opponent lines, hit and sound status. Every function is pure and returns a new
 * string; none keeps state.
 */
#include "src/client/play/play_texts.h"

#include <QStringList>

namespace tankduel {

namespace {

QLatin1String sideName(Side side) {
    return QLatin1String(side == Side::Red ? "Red" : "Blue");
}

} // namespace

// The hot seat leaves the switch for the plain title, so every path returns.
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

namespace {

// The line under the players' keys: the other keys this window takes.
QString otherKeys(bool newRound, bool rematch) {
    // keyHelp(HotSeat, false) gives "N: new round, M: sound off and on, F11: full screen, F1: more
    // help".
    QStringList keys;
    if (newRound)
        keys << QStringLiteral("N: new round");
    if (rematch)
        keys << QStringLiteral("R: new match once one is won");
    keys << QStringLiteral("M: sound off and on") << QStringLiteral("F11: full screen")
         << QStringLiteral("F1: more help");
    return keys.join(QStringLiteral(", "));
}

QString oneTankKeys(Side side) {
    // The escapes are arrow characters; the closing newline puts the other keys on their own line.
    return QStringLiteral("%1: W/S or \u2191/\u2193 drive, A/D or \u2190/\u2192 turn, Space or Enter fires\n")
        .arg(sideName(side));
}

} // namespace

QString keyHelp(Seat seat, bool rematch) {
    // In the hot seat each side has its own keys, so the help needs two lines.
    if (seat == Seat::HotSeat)
        return QStringLiteral(
                   "Red: W/S drive, A/D turn, Space fires\n"
                   "Blue: \u2191/\u2193 drive, \u2190/\u2192 turn, Enter fires\n") +
               otherKeys(true, rematch);
    // One tank drives from both key sets, as keyControl binds them, and N is left out.
    return oneTankKeys(seat == Seat::RedOnly ? Side::Red : Side::Blue) + otherKeys(false, rematch);
}

// The host is used only for a server not started here.
QString serverText(bool startedHere, const QString& host) {
    return startedHere ? QStringLiteral("Playing on a server started for this window")
                       : QStringLiteral("Playing on the server at %1").arg(host);
}

QString newMatchHint(bool startedHere) {
    return startedHere ? QStringLiteral("R: a new match (the server started for this window starts again)")
                       : QStringLiteral("A new match begins when the server is restarted.");
}

QString computerTitle(Side person, const LevelRules& level) {
    // The level name is taken with its length, so it needs no terminator.
    return QStringLiteral("tankduel play: %1 against the computer, %2")
        .arg(person == Side::Red ? QLatin1String("red") : QLatin1String("blue"),
             QLatin1String(level.name.data(), qsizetype(level.name.size())));
}

QString keyHelpAgainstComputer(Side person, bool rematch) {
    return oneTankKeys(person) + otherKeys(false, rematch);
}

QString opponentText(Side computer, const LevelRules& level) {
    // The first arg fills %1 and %2, the later ones %3 and %4: level with delay 10 and error 5
    // reads "reacts after 10 ticks and aims within 5 degrees".
    return QStringLiteral("%1: the computer, level %2 (it reacts after %3 ticks and aims within %4 degrees)")
        .arg(sideName(computer), QLatin1String(level.name.data(), qsizetype(level.name.size())))
        .arg(level.delayTicks)
        .arg(level.aimErrorDegrees);
}

QString moreKeyHelp(Seat seat) {
    // In a one-tank seat the round belongs to both players: N does nothing.
    if (seat != Seat::HotSeat)
        return QStringLiteral(
            "A held turn stops a moment at every 45 degrees.\n"
            "Keys count by their place (W A S D, M), whatever the layout.\n"
            "Keep this window focused: a click on the field gives it the keys.");
    return QStringLiteral(
        "N puts both tanks back at the start.\n"
        "A held turn stops a moment at every 45 degrees.\n"
        "Keys count by their place (W A S D, N, M), whatever the layout.\n"
        "Keep this window focused: a click on the field gives it the keys.");
}

QString hitRule(bool exact, bool streamAsked) {
    // Exact hits come first, whatever streamAsked says.
    if (exact)
        return QStringLiteral("Hits: exact, the other tank from the watch stream");
    if (streamAsked)
        return QStringLiteral("Hits: 30-pixel steps, the watch stream is away (the other tank unknown)");
    return QStringLiteral("Hits: 30-pixel steps, no watch stream (--watch-port shows the other tank)");
}

QString soundText(bool available, bool muted) {
    // Without output the mute state is not mentioned.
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
    // Moving with a shell out reads "moving, shell in flight"; nothing at all reads "standing".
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
