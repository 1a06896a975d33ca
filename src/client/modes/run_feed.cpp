#include "src/client/feed_modes.h"
#include "src/client/modes/modes.h"
#include "src/client/net/feed_connection.h"

namespace tankduel {

namespace {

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
            throw UsageError("play needs the window, and this tankduel-feed was built without Qt");
        return play(options, out, err);
    case FeedMode::Watch:
        if (options.print)
            return runWatchPrint(options, out, err);
        if (!watch)
            throw UsageError(
                "watch needs the window, and this tankduel-feed was built without Qt (--print needs none)");
        return watch(options, out, err);
    }
    return 1;
}

} // namespace

int runFeed(std::span<const std::string> args, std::ostream& out, std::ostream& err, PlayRunner play,
            WindowRunner watch) {
    FeedOptions options;
    try {
        options = parseFeedArguments(args);
    } catch (const UsageError& error) {
        err << "tankduel-feed: " << error.what() << "\nRun 'tankduel-feed --help' for the modes and options.\n";
        return 2;
    }
    try {
        return runMode(options, out, err, play, watch);
    } catch (const UsageError& error) {
        err << "tankduel-feed: " << error.what() << '\n';
        return 2;
    } catch (const FeedError& error) {
        err << "tankduel-feed: " << error.what() << '\n';
        return 1;
    }
}

} // namespace tankduel
