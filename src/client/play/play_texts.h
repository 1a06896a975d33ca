#pragma once
// What the play window says in words: its title, the key help and a side's
// state.

#include "src/client/sim/computer_level.h"
#include "src/client/sim/duel_game.h"

#include <QString>

namespace tankduel {

// "tankduel play", or with the side of a one-side seat after it
// ("tankduel play: red"); tests and scripts find the window by it.
QString playTitle(Seat seat);

// The keys of the seat, by their place, one line per player, and a line of
// the other keys: the new round (hot seat only: in a one-tank seat the round
// belongs to both players), the rematch (R, when the window started its
// server), sound, full screen, more help.
QString keyHelp(Seat seat, bool rematch = false);
// The rest, behind F1: the new round, the turn's stops, keys by place, the
// focus; one sentence a line.
QString moreKeyHelp(Seat seat);

// Which server the window plays on: "Playing on a server started for this
// window", or "Playing on the server at HOST".
QString serverText(bool startedHere, const QString& host);

// The banner's line under the winner: how a new match begins.
QString newMatchHint(bool startedHere);

// Against the computer: "tankduel play: red against the computer, hard".
QString computerTitle(Side person, const LevelRules& level);
// The person's keys, either set, and no new round.
QString keyHelpAgainstComputer(Side person, bool rematch = false);
// "Blue: the computer, level hard (a reaction of 8 ticks, aim within 3 degrees)".
QString opponentText(Side computer, const LevelRules& level);

// How a one-side seat's shells score: exactly, with the other tank from the
// watch stream, or in 30-pixel steps, the stream away (`streamAsked`) or
// not asked for.
QString hitRule(bool exact, bool streamAsked);

// Whether the play window sounds: on, off (muted), or none (no output).
QString soundText(bool available, bool muted);

// "Red tank at (8, 128), angle 0: standing", or what it is doing.
QString sideStateText(Side side, const SideState& state);

} // namespace tankduel
