#pragma once
// The whole of tankduel-feed but its signal handling and its main: the
// command line read, then the mode run (each in modes/).

#include "src/client/cli/feed_options.h"

#include <ostream>
#include <span>
#include <string>

namespace tankduel {

// The modes with a window (play, and watch without --print) live in a Qt
// library of their own, so the other modes run without a display and in
// builds without Qt; the program passes them in.
using PlayRunner = int (*)(const FeedOptions& options, std::ostream& out, std::ostream& err);
using WindowRunner = PlayRunner;

// Parses args (without the program name), prints usage errors with status 2,
// runs the mode and gives its exit status. Without a runner, its mode is a
// usage error too: this build cannot open the window.
int runFeed(std::span<const std::string> args, std::ostream& out, std::ostream& err, PlayRunner play = nullptr,
            WindowRunner watch = nullptr);

} // namespace tankduel
