#include "src/client/play/play_texts.h"

#include <QCoreApplication>
#include <QStringList>

namespace tankduel {

namespace {

// The level's name as people read it; --level takes the English word.
QString levelName(const LevelRules& level) {
    if (level.name == "easy")
        return QCoreApplication::translate("PlayTexts", "easy", "computer level");
    if (level.name == "hard")
        return QCoreApplication::translate("PlayTexts", "hard", "computer level");
    return QCoreApplication::translate("PlayTexts", "normal", "computer level");
}

} // namespace

QString playTitle(Seat seat) {
    // "tankduel play" is the program's and the mode's name: scripts find the window by it.
    switch (seat) {
    case Seat::RedOnly:
        return QStringLiteral("tankduel play: ") + QCoreApplication::translate("PlayTexts", "red", "window title");
    case Seat::BlueOnly:
        return QStringLiteral("tankduel play: ") + QCoreApplication::translate("PlayTexts", "blue", "window title");
    case Seat::HotSeat:
        break;
    }
    return QStringLiteral("tankduel play");
}

namespace {

// The line under the players' keys: the other keys this window takes.
QString otherKeys(bool newRound, bool rematch) {
    QStringList keys;
    if (newRound)
        keys << QCoreApplication::translate("PlayTexts", "N: new round");
    if (rematch)
        keys << QCoreApplication::translate("PlayTexts", "R: new match once one is won");
    keys << QCoreApplication::translate("PlayTexts", "M: sound off and on")
         << QCoreApplication::translate("PlayTexts", "F11: full screen")
         << QCoreApplication::translate("PlayTexts", "F1: more help");
    return keys.join(QCoreApplication::translate("PlayTexts", ", ", "between the keys"));
}

QString oneTankKeys(Side side) {
    return (side == Side::Red ? QCoreApplication::translate("PlayTexts",
                                                            "Red: W/S or \u2191/\u2193 drive, A/D or \u2190/\u2192 "
                                                            "turn, Space or Enter fires")
                              : QCoreApplication::translate("PlayTexts",
                                                            "Blue: W/S or \u2191/\u2193 drive, A/D or \u2190/\u2192 "
                                                            "turn, Space or Enter fires")) +
           QLatin1Char('\n');
}

} // namespace

QString keyHelp(Seat seat, bool rematch) {
    if (seat == Seat::HotSeat)
        return QCoreApplication::translate("PlayTexts", "Red: W/S drive, A/D turn, Space fires") + QLatin1Char('\n') +
               QCoreApplication::translate("PlayTexts", "Blue: \u2191/\u2193 drive, \u2190/\u2192 turn, Enter fires") +
               QLatin1Char('\n') + otherKeys(true, rematch);
    return oneTankKeys(seat == Seat::RedOnly ? Side::Red : Side::Blue) + otherKeys(false, rematch);
}

QString serverText(bool startedHere, const QString& host) {
    return startedHere ? QCoreApplication::translate("PlayTexts", "Playing on a server started for this window")
                       : QCoreApplication::translate("PlayTexts", "Playing on the server at %1").arg(host);
}

QString newMatchHint(bool startedHere) {
    return startedHere ? QCoreApplication::translate("PlayTexts",
                                                     "R: a new match (the server started for this window starts again)")
                       : QCoreApplication::translate("PlayTexts", "A new match begins when the server is restarted.");
}

QString computerTitle(Side person, const LevelRules& level) {
    const QString against =
        person == Side::Red ? QCoreApplication::translate("PlayTexts", "red against the computer, %1", "window title")
                            : QCoreApplication::translate("PlayTexts", "blue against the computer, %1", "window title");
    return QStringLiteral("tankduel play: ") + against.arg(levelName(level));
}

QString keyHelpAgainstComputer(Side person, bool rematch) {
    return oneTankKeys(person) + otherKeys(false, rematch);
}

QString opponentText(Side computer, const LevelRules& level) {
    const QString who = computer == Side::Red
                            ? QCoreApplication::translate("PlayTexts", "Red: the computer, level %1 (%2 and %3)")
                            : QCoreApplication::translate("PlayTexts", "Blue: the computer, level %1 (%2 and %3)");
    return who.arg(
        levelName(level),
        QCoreApplication::translate("PlayTexts", "it reacts after %n tick(s)", nullptr, level.delayTicks),
        QCoreApplication::translate("PlayTexts", "aims within %n degree(s)", nullptr, level.aimErrorDegrees));
}

QString moreKeyHelp(Seat seat) {
    // In a one-tank seat the round belongs to both players: N does nothing.
    QStringList lines;
    if (seat == Seat::HotSeat)
        lines << QCoreApplication::translate("PlayTexts", "N puts both tanks back at the start.");
    lines << QCoreApplication::translate("PlayTexts", "A held turn stops a moment at every 45 degrees.")
          << (seat == Seat::HotSeat
                  ? QCoreApplication::translate("PlayTexts",
                                                "Keys count by their place (W A S D, N, M), whatever the layout.")
                  : QCoreApplication::translate("PlayTexts",
                                                "Keys count by their place (W A S D, M), whatever the layout."))
          << QCoreApplication::translate("PlayTexts",
                                         "Keep this window focused: a click on the field gives it the keys.");
    return lines.join(QLatin1Char('\n'));
}

QString hitRule(bool exact, bool streamAsked) {
    if (exact)
        return QCoreApplication::translate("PlayTexts", "Hits: exact, the other tank from the watch stream");
    if (streamAsked)
        return QCoreApplication::translate("PlayTexts",
                                           "Hits: 30-pixel steps, the watch stream is away (the other tank unknown)");
    return QCoreApplication::translate("PlayTexts",
                                       "Hits: 30-pixel steps, no watch stream (--watch-port shows the other tank)");
}

QString soundText(bool available, bool muted) {
    if (!available)
        return QCoreApplication::translate("PlayTexts", "Sound: none, no audio output");
    return muted ? QCoreApplication::translate("PlayTexts", "Sound: off (M turns it on)")
                 : QCoreApplication::translate("PlayTexts", "Sound: on (M turns it off)");
}

QString sideStateText(Side side, const SideState& state) {
    QStringList doing;
    if (state.moving)
        doing << QCoreApplication::translate("PlayTexts", "moving");
    if (state.turning)
        doing << QCoreApplication::translate("PlayTexts", "turning");
    if (state.shellFlying)
        doing << QCoreApplication::translate("PlayTexts", "shell in flight");
    if (doing.isEmpty())
        doing << QCoreApplication::translate("PlayTexts", "standing");
    const QString where = side == Side::Red
                              ? QCoreApplication::translate("PlayTexts", "Red tank at (%1, %2), angle %3: %4")
                              : QCoreApplication::translate("PlayTexts", "Blue tank at (%1, %2), angle %3: %4");
    return where.arg(state.x)
        .arg(state.y)
        .arg(state.angle)
        .arg(doing.join(QCoreApplication::translate("PlayTexts", ", ", "between the keys")));
}

} // namespace tankduel
