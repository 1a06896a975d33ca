#pragma once
// The watch mode of tankduel-feed with its window (watch --print needs no
// Qt: runWatchPrint in feed_modes.h).

#include "src/client/feed_options.h"

#include <ostream>

namespace tankduel {

// Shows the spectator window for the stream on options.host and
// options.watchPort until it is closed, or until SIGINT, SIGTERM or SIGHUP
// closes it; returns 0 then. Each change of the stream's status is written
// to err as well. Without a display it runs on Qt's offscreen platform and
// says so in one line on err.
int runWatch(const FeedOptions& options, std::ostream& out, std::ostream& err);

} // namespace tankduel
