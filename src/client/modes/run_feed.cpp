/*
 * Turns the arguments into options, runs the chosen mode, and maps what it returns or throws to
 * the process's exit status. Usage errors give 2 and feed errors give 1, each reported on err.
 * endStatus then lets a failed standard output, or a stop in a mode that does not usually end by
 * one, override the mode's own status. play and watch run through the runners passed in, which are
 * empty in a build without Qt.
 */
#include "src/client/cli/option_table.h"
#include "src/client/feed_modes.h"
#include "src/client/modes/modes.h"
#include "src/client/net/feed_connection.h"
#include "src/client/process/standard_output.h"
#include "src/client/process/stop_request.h"
#include "src/client/words/translate.h"

namespace tankduel {

namespace {

// Modes whose usual end is a stop (SIGINT, SIGTERM, and SIGHUP for the
// windows): it ends them with their own status.
bool stoppedAsUsual(const FeedOptions& options) {
    return options.mode == FeedMode::Listen || options.mode == FeedMode::Watch || options.mode == FeedMode::Play;
}

// "tankduel-feed: check: " for messages about a mode's end.
std::string modePrefix(FeedMode mode) {
    for (const cli::ModeRow& row : cli::modeTable())
        if (row.mode == mode)
            return "tankduel-feed: " + std::string(row.word) + ": ";
    // A mode with no row in the table gets the bare program prefix.
    return "tankduel-feed: ";
}

// The mode's status, unless standard output failed or a stop interrupted it.
int endStatus(const FeedOptions& options, int status, std::ostream& out, std::ostream& err) {
    // Checked first: a failed standard output gives kOutputFailedStatus even when the mode
    // succeeded or was stopped.
    if (const std::string why = outputFailure(out); !why.empty()) {
        err << modePrefix(options.mode) << withArgs(trText("Run", "cannot write to standard output: %1"), {why})
            << '\n';
        return kOutputFailedStatus;
    }
    const int signal = stopSignal.load();
    // A stop in listen, watch or play is their usual end, so their own status stands.
    if (signal == 0 || stoppedAsUsual(options))
        return status;
    err << modePrefix(options.mode) << trText("Run", "interrupted") << '\n';
    // The status encodes the signal as kSignalStatusBase plus its number; SIGTERM, for example,
    // adds 15.
    return kSignalStatusBase + signal;
}

int runMode(const FeedOptions& options, std::ostream& out, std::ostream& err, PlayRunner play, WindowRunner watch) {
    switch (options.mode) {
    case FeedMode::Help:
        out << feedUsage();
        return 0;
    case FeedMode::Version:
        out << "tankduel-feed " << feedVersion() << '\n';
        return 0;
    case FeedMode::Demo:
        return runDemo(options, out, err);
    case FeedMode::Replay:
        return runReplay(options, out, err);
    case FeedMode::Bench:
        return runBench(options, out, err);
    case FeedMode::Idle:
        return runIdle(options, out, err);
    case FeedMode::Check:
        return runCheck(options, out, err);
    case FeedMode::Listen:
        return runListen(options, out, err);
    case FeedMode::Play:
        if (!play)
            throw UsageError(trText("Run", "play needs the window, and this tankduel-feed was built without Qt"));
        return play(options, out, err);
    case FeedMode::Watch:
        if (options.print)
            return runWatchPrint(options, out, err);
        if (!watch)
            throw UsageError(trText(
                "Run", "watch needs the window, and this tankduel-feed was built without Qt (--print needs none)"));
        return watch(options, out, err);
    }
    // Reached only when options.mode matches none of the cases.
    return 1;
}

} // namespace

int runFeed(std::span<const std::string> args, std::ostream& out, std::ostream& err, PlayRunner play,
            WindowRunner watch) {
    FeedOptions options;
    try {
        options = parseFeedArguments(args);
    } catch (const UsageError& error) {
        err << "tankduel-feed: " << error.what() << '\n'
            << trText("Run", "Run 'tankduel-feed --help' for the modes and options.") << '\n';
        // A parse failure returns 2 at once, without endStatus, so neither a stop nor an output
        // failure can change it.
        return 2;
    }
    int status = 1;
    try {
        status = runMode(options, out, err, play, watch);
    } catch (const UsageError& error) {
        err << "tankduel-feed: " << error.what() << '\n';
        status = 2;
    } catch (const FeedError& error) {
        // What a stop cut short is told as the stop.
        if (!stopRequested)
            err << "tankduel-feed: " << error.what() << '\n';
        status = 1;
    }
    return endStatus(options, status, out, err);
}

} // namespace tankduel
