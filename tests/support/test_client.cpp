#include "support/test_client.h"

#include "support/hang_guard.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace tankduel::testing {

TestClient::TestClient(std::uint16_t port, int family) {
    fd_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int result = -1;
    if (family == AF_INET6) {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_addr = in6addr_loopback;
        address.sin6_port = htons(port);
        result = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    } else {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        result = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    // Closed and set to -1 on failure, so the destructor skips it and callers can test fd_.
    if (result != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

TestClient::~TestClient() {
    if (fd_ >= 0)
        ::close(fd_);
}

void TestClient::send(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // Any error or a zero return throws, and MSG_NOSIGNAL keeps a closed peer from raising
        // SIGPIPE.
        if (n <= 0)
            throw std::runtime_error("send failed");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void TestClient::shutdownWrite() {
    ::shutdown(fd_, SHUT_WR);
}

void TestClient::reset() {
    linger hard{1, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    ::close(fd_);
    // Set to -1 so the destructor does not close the descriptor again.
    fd_ = -1;
}

bool TestClient::waitForServerClose() {
    const auto giveUp = hangGuardFromNow();
    for (;;) {
        // Checked at the start of each round: with the 1 s poll timeout, giving up comes at most
        // about a second late.
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        pollfd ready{fd_, POLLIN, 0};
        // Wakes now and then only to look at the hang guard.
        if (::poll(&ready, 1, 1000) <= 0)
            continue;
        char chunk[4096];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        // recv gives 0 on FIN and a negative value on a reset; both count as closed.
        if (n <= 0)
            return true; // FIN or reset
        // Bytes that arrive before the close are counted, not checked.
        received_ += static_cast<std::size_t>(n);
    }
}

bool TestClient::openNow() {
    pollfd ready{fd_, POLLIN, 0};
    // A zero timeout gives a snapshot: true only when nothing is readable, so no data and no FIN.
    return ::poll(&ready, 1, 0) == 0;
}

} // namespace tankduel::testing
