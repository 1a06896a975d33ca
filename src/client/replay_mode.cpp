// replay: the lines of a file, in order, at a steady rate, on one connection.

#include "src/client/feed_connection.h"
#include "src/client/feed_modes.h"
#include "src/client/stop_request.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

namespace tankduel {

namespace {
// Lines gather in pending and go out in a single sendAll once pending reaches this size.
constexpr std::size_t kBatchBytes = 64 * 1024;
constexpr auto kSendPatience = std::chrono::seconds(30);
constexpr auto kClosePatience = std::chrono::seconds(30);
} // namespace

int runReplay(const FeedOptions& options, std::ostream& out, std::ostream& err) {
    std::ifstream file(options.file, std::ios::binary);
    if (!file)
        throw UsageError("cannot read " + options.file + ": " + std::strerror(errno));
    FeedConnection connection(resolveServer(options.host, options.port));

    std::string pending, line;
    std::int64_t sent = 0;
    const auto start = Clock::now();
    auto flush = [&] {
        connection.sendAll(pending, Clock::now() + kSendPatience);
        pending.clear();
    };
    // Every line goes out with an LF, an unterminated last one too; a CR
    // before the LF is kept, the server drops it.
    while (!stopRequested && std::getline(file, line)) {
        // At a rate of 100 lines a second, the line with sent = 250 is due at start + 2.5 s. If
        // that time is still ahead, what is pending goes out first and then the loop sleeps. A
        // rate of 0 or less sends without pacing.
        if (options.rate > 0) {
            auto due =
                start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(sent / options.rate));
            if (due > Clock::now()) {
                flush();
                std::this_thread::sleep_until(due);
            }
        }
        pending += line;
        pending += '\n';
        ++sent;
        if (pending.size() >= kBatchBytes)
            flush();
    }
    // This also runs after a stop, so lines already read are still sent before the end.
    // shutdownSending then tells the server the feed is over, and awaitClose waits up to 30 s for
    // its answer.
    flush();
    connection.shutdownSending();
    const auto end = connection.awaitClose(Clock::now() + kClosePatience);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    // The elapsed time includes the wait for the close. The report is printed even when the end
    // turns out badly.
    out << "replay: sent " << sent << " lines of " << options.file << " in " << seconds << " s\n";
    switch (end) {
    case FeedConnection::Peer::Closed:
        return 0;
    case FeedConnection::Peer::Open:
        err << "tankduel-feed: the server did not close the connection within "
            << std::chrono::seconds(kClosePatience).count() << " s of the end\n";
        return 1;
    case FeedConnection::Peer::Sent:
        err << "tankduel-feed: the server sent data, which it never should\n";
        return 1;
    case FeedConnection::Peer::Reset:
        err << "tankduel-feed: the server closed the connection before taking every line "
               "(a line whose number does not read ends its connection)\n";
        return 1;
    }
    // Reached only for an end value outside the four cases above.
    return 1;
}

} // namespace tankduel
