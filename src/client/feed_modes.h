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

// Beside each mode's own 0, 1 and 2 (README, "Exit statuses"): standard
// output could not be written, with one line on stderr; and a stop by a
// signal in a mode it interrupts (all but listen, watch and play, whose
// usual end it is): 128 + the signal, as a shell reports a process that the
// signal ended (130 for SIGINT, 143 for SIGTERM), with "MODE: interrupted".
inline constexpr int kOutputFailedStatus = 3;
inline constexpr int kSignalStatusBase = 128;

// Parses args (without the program name), prints usage errors with status 2,
// runs the mode and gives its exit status. Without a runner, its mode is a
// usage error too: this build cannot open the window. Flushes `out`.
int runFeed(std::span<const std::string> args, std::ostream& out, std::ostream& err, PlayRunner play = nullptr,
            WindowRunner watch = nullptr);

} // namespace tankduel
