/*
 * Sizes idle mode's connection count against the process's open-file limit, then watches every
 * connection's descriptor in one epoll set until the deadline, a stop request or all of them have
 * ended. connectionsOverLimit is called before the connections are opened, since it first raises
 * the limit and then reads the soft limit back. countServerCloses takes each descriptor out of the
 * set on its first event, so each connection is counted once.
 */
#include "src/client/modes/idle_watch.h"
#include "src/client/process/stop_request.h"
#include "src/client/words/translate.h"
#include "src/feed/socket_io.h"

#include <cerrno>
#include <cstring>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tankduel {

namespace {
// Descriptors the program needs besides the connections.
constexpr rlim_t kSpareDescriptors = 32;
constexpr int kPollMilliseconds = 100;
} // namespace

std::optional<std::string> connectionsOverLimit(long long connections) {
    raiseOpenFileLimit();
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    // With 32 spare descriptors, 1000 connections need a soft limit of at least 1032.
    if (rlim_t(connections) + kSpareDescriptors <= limit.rlim_cur)
        return std::nullopt;
    return withArgs(trText("Run",
                           "%n connection(s) need more open files than the limit of %1 (raise it with ulimit -n)",
                           nullptr, connections),
                    {std::to_string(limit.rlim_cur)});
}

std::size_t countServerCloses(const std::vector<FeedConnection>& connections, Clock::time_point end) {
    // epoll, not poll: a poll over every descriptor for each close would
    // cost the machine more than the server's own closing.
    const int events = ::epoll_create1(EPOLL_CLOEXEC);
    if (events < 0)
        throw FeedError(std::string("epoll: ") + std::strerror(errno));
    for (const FeedConnection& c : connections) {
        epoll_event watch{};
        watch.events = EPOLLIN | EPOLLRDHUP;
        watch.data.fd = c.fd();
        ::epoll_ctl(events, EPOLL_CTL_ADD, c.fd(), &watch);
    }
    std::size_t closedByServer = 0;
    std::vector<epoll_event> ready(1024);
    while (!stopRequested && Clock::now() < end && closedByServer < connections.size()) {
        // Waits at most 100 ms, so a stop request or the deadline is noticed within that time.
        int n = ::epoll_wait(events, ready.data(), static_cast<int>(ready.size()), kPollMilliseconds);
        for (int i = 0; i < n; ++i) {
            // Every event counts as the server's end, since the server never sends on these
            // connections.
            ++closedByServer;
            ::epoll_ctl(events, EPOLL_CTL_DEL, ready[i].data.fd, nullptr);
        }
    }
    ::close(events);
    return closedByServer;
}

} // namespace tankduel
