#include "src/client/play/play_texts.h"

#include <QStringList>

namespace tankduel {

namespace {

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

QString keyHelp(Seat seat) {
    const QString rest = QStringLiteral("N: new round, M: sound off and on, F11: full screen, F1: more help");
    if (seat == Seat::HotSeat)
        return QStringLiteral(
                   "Red: W/S drive, A/D turn, Space fires\n"
                   "Blue: \u2191/\u2193 drive, \u2190/\u2192 turn, Enter fires\n") +
               rest;
    return QStringLiteral("%1: W/S or \u2191/\u2193 drive, A/D or \u2190/\u2192 turn, Space or Enter fires\n")
               .arg(sideName(seat == Seat::RedOnly ? Side::Red : Side::Blue)) +
           rest;
}

QString moreKeyHelp(Seat seat) {
    return QStringLiteral(
               "N puts %1 back at the start.\n"
               "A held turn stops a moment at every 45 degrees.\n"
               "Keys count by their place (W A S D, N, M), whatever the layout.\n"
               "Keep this window focused: a click on the field gives it the keys.")
        .arg(seat == Seat::HotSeat ? QStringLiteral("both tanks") : QStringLiteral("the tank"));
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
