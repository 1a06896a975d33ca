#pragma once
// The play mode of tankduel-feed: the only mode with a window, and so the only
// one that creates the Qt application object.

#include "src/client/feed_options.h"

#include <ostream>

namespace tankduel {

// Shows the play window until it is closed, or until SIGINT, SIGTERM or
// SIGHUP closes it; returns 0 then. Each change of its connection line is
// written to err as well. Without a display it runs on Qt's offscreen
// platform and says so in one line on err.
int runPlay(const FeedOptions& options, std::ostream& out, std::ostream& err);

} // namespace tankduel
