/*
 * Sends a byte string without ever blocking for long. Each pass waits up to kPollMs for room or
 * input and lets drainInput look at any input or hangup first, so a server close is seen even
 * while its receive window stays shut. It returns once everything is sent, the server has closed,
 * or `stop` is set.
 */
#include "tests/hostile/fast_sender.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace tankduel::testing {

namespace {
constexpr int kPollMs = 20; // how often a waiting sender looks at `stop`
}

FastSender::Result FastSender::send(std::string_view bytes, const std::atomic<bool>& stop) {
    while (!bytes.empty()) {
        if (serverClosed())
            return Result::ServerClosed;
        if (stop)
            return Result::Stopped;
        pollfd ready{fd(), POLLOUT | POLLIN | POLLRDHUP, 0};
        // A timeout or poll error just loops, so `stop` and the close are checked again at least
        // every kPollMs.
        if (::poll(&ready, 1, kPollMs) <= 0)
            continue;
        if (ready.revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR)) {
            if (drainInput())
                return Result::ServerClosed;
        }
        if (ready.revents & POLLOUT) {
            const ssize_t n = ::send(fd(), bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n > 0)
                bytes.remove_prefix(std::size_t(n));
            else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                markServerClosed();
        }
    }
    return Result::Sent;
}

} // namespace tankduel::testing
