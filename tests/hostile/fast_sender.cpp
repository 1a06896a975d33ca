#include "fast_sender.h"

#include "support/hang_guard.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tankduel::testing {

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kPollMs = 20; // how often a waiting sender looks at `stop`
}

FastSender::FastSender(std::uint16_t port, int family) {
    fd_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        return;
    sockaddr_storage address{};
    socklen_t length;
    if (family == AF_INET6) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
        v6->sin6_family = AF_INET6;
        v6->sin6_addr = in6addr_loopback;
        v6->sin6_port = htons(port);
        length = sizeof *v6;
    } else {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
        v4->sin_family = AF_INET;
        v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        v4->sin_port = htons(port);
        length = sizeof *v4;
    }
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FastSender::~FastSender() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool FastSender::drainInput() {
    char chunk[4096];
    for (;;) {
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            received_ += std::size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return serverClosed_;
        serverClosed_ = true; // FIN or reset
        return true;
    }
}

FastSender::Result FastSender::send(std::string_view bytes, const std::atomic<bool>& stop) {
    while (!bytes.empty()) {
        if (serverClosed_)
            return Result::ServerClosed;
        if (stop)
            return Result::Stopped;
        pollfd ready{fd_, POLLOUT | POLLIN | POLLRDHUP, 0};
        if (::poll(&ready, 1, kPollMs) <= 0)
            continue;
        if (ready.revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR)) {
            if (drainInput())
                return Result::ServerClosed;
        }
        if (ready.revents & POLLOUT) {
            ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n > 0)
                bytes.remove_prefix(std::size_t(n));
            else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                serverClosed_ = true;
        }
    }
    return Result::Sent;
}

bool FastSender::waitForServerClose() {
    const auto giveUp = hangGuardFromNow();
    while (!drainInput()) {
        if (Clock::now() >= giveUp)
            return false;
        pollfd ready{fd_, POLLIN | POLLRDHUP, 0};
        // Wakes now and then only to look at the hang guard.
        ::poll(&ready, 1, 1000);
    }
    return true;
}

} // namespace tankduel::testing
