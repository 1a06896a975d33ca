/*
 * Connects test sockets to the loopback address and pushes bytes through them. connectLoopback
 * opens and connects a socket, and sendAll keeps sending until the whole view is gone.
 * LoopbackClient owns one such descriptor. drainInput reads whatever is waiting without blocking,
 * adds it to received_ and remembers a server close in serverClosed_. waitForServerClose
 * alternates drainInput with a poll until the server has closed or the hang guard runs out.
 */
#include "tests/support/loopback_client.h"

#include "tests/support/hang_guard.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace tankduel::testing {

int connectLoopback(std::uint16_t port, int family, int receiveBuffer) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // Set before connect, since the receive window is agreed while the connection is set up.
    if (receiveBuffer > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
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
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE, so the loop
        // throws rather than killing the test.
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        // A return of 0 counts as a failure too, since the loop could otherwise repeat forever.
        if (n <= 0)
            throw std::runtime_error("send failed");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// A failed connect leaves fd_ at -1, which is what connected() reports.
LoopbackClient::LoopbackClient(std::uint16_t port, int family) : fd_(connectLoopback(port, family)) {}

LoopbackClient::~LoopbackClient() {
    if (fd_ >= 0)
        ::close(fd_);
}

void LoopbackClient::send(std::string_view bytes) {
    sendAll(fd_, bytes);
}

void LoopbackClient::shutdownWrite() {
    ::shutdown(fd_, SHUT_WR);
}

void LoopbackClient::reset() {
    // Linger on with a zero timeout makes close send RST and drop any unsent data.
    linger hard{1, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    ::close(fd_);
    // Set to -1 so the destructor does not close the descriptor a second time.
    fd_ = -1;
}

bool LoopbackClient::drainInput() {
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            received_ += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Nothing is waiting right now, so the result is whatever close was seen on an earlier
        // call.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return serverClosed_;
        // Reached on 0 (FIN) or on an error such as a reset; either one ends reading for good.
        serverClosed_ = true; // FIN or reset
        return true;
    }
}

bool LoopbackClient::waitForServerClose() {
    const auto giveUp = hangGuardFromNow();
    // Drains first, so a close already seen returns at once without polling.
    while (!drainInput()) {
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        // POLLRDHUP also wakes on the server's FIN. The poll result is ignored because the next
        // drainInput decides.
        pollfd ready{fd_, POLLIN | POLLRDHUP, 0};
        // Wakes now and then only to look at the hang guard.
        ::poll(&ready, 1, 1000);
    }
    return true;
}

bool LoopbackClient::openNow() {
    pollfd ready{fd_, POLLIN, 0};
    // A zero timeout makes this a snapshot: pending data or a FIN makes POLLIN ready, which gives
    // false.
    return ::poll(&ready, 1, 0) == 0;
}

} // namespace tankduel::testing
