#pragma once
// How the server's start-up turns the watch stream on: only when
// TANKDUEL_WATCH_PORT names a port. Off, nothing is made: no thread, no
// socket, not a byte sent.

#include "src/watch/watch_stream.h"

#include <memory>
#include <ostream>

namespace tankduel {

// Starts the stream on the port `setting` names (the variable's value, null
// when unset; see readWatchPort). Null when it stays off: silently when unset,
// empty or 0; with one line on `err` for a value that names no port, or for a
// port that cannot be had ("tankduel-server: watch stream off: port P:
// REASON"). Never throws: the server runs on without the stream.
std::unique_ptr<WatchStream> startWatchStream(SceneModel& scene, const char* setting, std::ostream& err);

// The same with the value of TANKDUEL_WATCH_PORT.
std::unique_ptr<WatchStream> startWatchStreamFromEnvironment(SceneModel& scene, std::ostream& err);

} // namespace tankduel
