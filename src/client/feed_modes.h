#pragma once
// The modes of tankduel-feed. Each returns the exit status: 0 when done, 1
// when a connection or the server failed, or a line would close the
// connection (the cause is written to err). Figures, summaries and verdicts
// go to out.

#include "src/client/feed_options.h"

#include <ostream>
#include <span>
#include <string>

namespace tankduel {

int runDemo(const FeedOptions& options, std::ostream& out, std::ostream& err);
int runReplay(const FeedOptions& options, std::ostream& out, std::ostream& err);
int runBench(const FeedOptions& options, std::ostream& out, std::ostream& err);
int runIdle(const FeedOptions& options, std::ostream& out, std::ostream& err);
// check: 0 when no line closes the connection, 1 when one does or the input
// ends inside a line; an unreadable file is a UsageError.
int runCheck(const FeedOptions& options, std::ostream& out, std::ostream& err);
// listen: until SIGINT or SIGTERM (with stopOnInterrupt's handlers), then 0;
// 1 when the port cannot be had.
int runListen(const FeedOptions& options, std::ostream& out, std::ostream& err);

// watch --print: the stream's bytes to out, block by block, its state to
// err, until SIGINT or SIGTERM (with stopOnInterrupt's handlers), then 0.
int runWatchPrint(const FeedOptions& options, std::ostream& out, std::ostream& err);

// The modes with a window (play, and watch without --print) live in a Qt
// library of their own, so the other modes run without a display and in
// builds without Qt; the program passes them in.
using PlayRunner = int (*)(const FeedOptions& options, std::ostream& out, std::ostream& err);
using WindowRunner = PlayRunner;

// The whole program without its signal handling: parses args (without the
// program name), prints usage errors with status 2, runs the mode. Without a
// runner, its mode is a usage error too: this build cannot open the window.
int runFeed(std::span<const std::string> args, std::ostream& out, std::ostream& err, PlayRunner play = nullptr,
            WindowRunner watch = nullptr);

} // namespace tankduel
