// idle: many connections that send nothing, held for a while, to see what
// they cost the server and how it closes them.

#include "src/client/modes/modes.h"
#include "src/client/net/feed_connection.h"
#include "src/client/process/stop_request.h"
#include "src/client/words/translate.h"
#include "src/feed/socket_io.h"

#include <cerrno>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <vector>

namespace tankduel {

namespace {
// Descriptors the program needs besides the connections.
constexpr rlim_t kSpareDescriptors = 32;
constexpr int kPollMilliseconds = 100;
} // namespace

int runIdle(const FeedOptions& options, std::ostream& out, std::ostream& err) {
    raiseOpenFileLimit();
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    if (rlim_t(options.connections) + kSpareDescriptors > limit.rlim_cur) {
        err << "tankduel-feed: "
            << withArgs(trText("Run",
                               "%n connection(s) need more open files than the limit of %1 (raise it with ulimit -n)",
                               nullptr, options.connections),
                        {std::to_string(limit.rlim_cur)})
            << '\n';
        return 1;
    }

    const auto addresses = resolveServer(options.host, options.port);
    const auto start = Clock::now();
    std::vector<FeedConnection> connections;
    connections.reserve(static_cast<std::size_t>(options.connections));
    while (connections.size() < static_cast<std::size_t>(options.connections) && !stopRequested)
        connections.emplace_back(addresses);
    const auto opened = Clock::now();
    out << "open " << connections.size() << " connections after " << std::fixed << std::setprecision(2)
        << std::chrono::duration<double>(opened - start).count() << " s" << std::endl;

    // Hold them, noting every one the server closes; stop early once it has
    // closed them all. epoll, not poll: a poll over every descriptor for each
    // close would cost the machine more than the server's own closing.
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
    const auto end =
        opened + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*options.seconds));
    while (!stopRequested && Clock::now() < end && closedByServer < connections.size()) {
        int n = ::epoll_wait(events, ready.data(), static_cast<int>(ready.size()), kPollMilliseconds);
        for (int i = 0; i < n; ++i) {
            ++closedByServer; // a close or a reset; the server never sends data
            ::epoll_ctl(events, EPOLL_CTL_DEL, ready[i].data.fd, nullptr);
        }
    }
    ::close(events);
    out << "held " << connections.size() << " connections for "
        << std::chrono::duration<double>(Clock::now() - opened).count() << " s; the server closed " << closedByServer
        << " of them" << std::endl;
    return 0;
}

} // namespace tankduel
