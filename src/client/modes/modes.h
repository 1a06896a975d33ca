#pragma once
// Each mode of tankduel-feed, one file each in this folder. Each returns the
// exit status: 0 when done, 1 when a connection or the server failed, or a
// line would close the connection (the cause is written to err). Figures,
// summaries and verdicts go to out. They throw UsageError (status 2) and
// FeedError (status 1) for runFeed to report, and Interrupted when a stop
// request ended a wait; runFeed then gives the status of the stop, and that
// of a failed standard output (feed_modes.h).

#include "src/client/cli/feed_options.h"

#include <ostream>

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

// The modes with a window, built into the Qt library tankduel_play
// (play_mode.cpp, watch_mode.cpp); a build without Qt has neither. Each shows
// its window until it is closed, or until SIGINT, SIGTERM or SIGHUP closes
// it, and returns 0 then; each change of a connection's status is written to
// err as well. Without a display they run on Qt's offscreen platform and say
// so in one line on err.
//
// play on this computer's game port (--host left at this computer, --port
// 1234) starts the tankduel-server beside it when nothing answers there
// (--no-server: never), on the offscreen platform with its watch stream on
// kStartedServerWatchPort (or --watch-port), follows that stream, ends it
// when it ends, and plays first to kStartedServerFirstTo unless --first-to
// says otherwise (local_server.h).
inline constexpr std::uint16_t kStartedServerWatchPort = 1235;
inline constexpr int kStartedServerFirstTo = 5;
bool wantsStartedServer(const FeedOptions& options);
int runPlay(const FeedOptions& options, std::ostream& out, std::ostream& err);
int runWatch(const FeedOptions& options, std::ostream& out, std::ostream& err);

} // namespace tankduel
