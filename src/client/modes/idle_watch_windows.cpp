/*
 * Windows counterpart of idle mode's watch: there is no descriptor limit to check, and a plain
 * poll runs over the connections still open, each removed from the array once it reports any
 * event.
 */
#include "src/client/modes/idle_watch.h"
#include "src/client/process/stop_request.h"

namespace tankduel {

namespace {
constexpr int kPollMilliseconds = 100;
} // namespace

std::optional<std::string> connectionsOverLimit(long long) {
    return std::nullopt; // Windows sets no per-process limit on sockets
}

std::size_t countServerCloses(const std::vector<FeedConnection>& connections, Clock::time_point end) {
    // No epoll: one poll over those still open.
    std::vector<pollfd> open;
    open.reserve(connections.size());
    for (const FeedConnection& c : connections)
        open.push_back(pollEntry(c.fd(), POLLIN));
    std::size_t closedByServer = 0;
    while (!stopRequested && Clock::now() < end && !open.empty()) {
        if (pollSockets(open.data(), open.size(), std::chrono::milliseconds(kPollMilliseconds)) <= 0)
            continue;
        const std::size_t before = open.size();
        // Any returned event counts as the server's end; removing the entry shrinks the next poll,
        // and the loop ends when none are left.
        std::erase_if(open, [](const pollfd& entry) { return entry.revents != 0; });
        closedByServer += before - open.size();
    }
    return closedByServer;
}

} // namespace tankduel
