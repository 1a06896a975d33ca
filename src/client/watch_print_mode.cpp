// watch --print: the watch stream's bytes on standard output, block by
// block, with no window; the connection's state on stderr, one line per
// change, not per attempt.

#include "src/client/feed_connection.h"
#include "src/client/feed_modes.h"
#include "src/client/stop_request.h"
#include "src/watch/format/watch_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>

namespace tankduel {

namespace {

constexpr auto kRetry = std::chrono::seconds(1);
// A wait wakes this often to see whether a stop was asked for.
constexpr auto kWake = std::chrono::milliseconds(200);

void pauseFor(Clock::duration length) {
    const Clock::time_point until = Clock::now() + length;
    while (!stopRequested) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0)
            return;
        ::poll(nullptr, 0, int(std::min(left, kWake).count()));
    }
}

// Writes each whole block to `out` as it came, flushed, until the connection
// ends, the stream breaks its format or a stop is asked for; then says why
// (nothing for a stop).
std::string follow(const FeedConnection& connection, std::ostream& out) {
    WatchReader reader;
    const auto write = [&out](const WatchBlock&, std::string_view bytes) {
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.flush();
    };
    char buffer[16 * 1024];
    while (!stopRequested) {
        pollfd ready{connection.fd(), POLLIN, 0};
        if (::poll(&ready, 1, int(kWake.count())) <= 0)
            continue; // a signal, or time to look at the stop request
        const ssize_t got = ::recv(connection.fd(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (got == 0)
            return "closed by the server";
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return std::strerror(errno);
        }
        if (!reader.take(std::string_view(buffer, std::size_t(got)), write))
            return "malformed stream, " + reader.error();
    }
    return {};
}

} // namespace

int runWatchPrint(const FeedOptions& options, std::ostream& out, std::ostream& err) {
    const std::string server = options.host + ":" + std::to_string(options.watchPort);
    std::string said;
    const auto say = [&](const std::string& state) {
        if (state == said)
            return;
        said = state;
        err << "tankduel-feed: watch: " << state << std::endl;
    };
    while (!stopRequested) {
        std::string why;
        try {
            FeedConnection connection(resolveServer(options.host, options.watchPort));
            say("connected to " + server);
            why = follow(connection, out);
            if (why.empty())
                break;
            why = "not connected to " + server + ": " + why;
        } catch (const FeedError& error) {
            why = error.what();
        }
        if (stopRequested)
            break;
        say(why + "; trying again every second");
        pauseFor(kRetry);
    }
    return 0;
}

} // namespace tankduel
