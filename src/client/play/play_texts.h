#pragma once
// What the play window says in words: its title, the key help and a side's
// state.

#include "src/client/sim/duel_game.h"

#include <QString>

namespace tankduel {

// "tankduel play", or with the side of a one-side seat after it
// ("tankduel play: red"); tests and scripts find the window by it.
QString playTitle(Seat seat);

// The keys of the seat, by their place, one line per player, and a line of
// the other keys (new round, sound, full screen, more help).
QString keyHelp(Seat seat);
// The rest, behind F1: the new round, the turn's stops, keys by place, the
// focus; one sentence a line.
QString moreKeyHelp(Seat seat);

// How a one-side seat's shells score: exactly, with the other tank from the
// watch stream, or in 30-pixel steps, the stream away (`streamAsked`) or
// not asked for.
QString hitRule(bool exact, bool streamAsked);

// Whether the play window sounds: on, off (muted), or none (no output).
QString soundText(bool available, bool muted);

// "Red tank at (8, 128), angle 0: standing", or what it is doing.
QString sideStateText(Side side, const SideState& state);

} // namespace tankduel
