/*
 * A loopback watcher for tests of the watch stream. readMore is the one place that polls and
 * receives, and it appends bytes to buffer_. nextBlock cuts whole blocks off the front of that
 * buffer, and waitForClose drains it until the stream closes. Every wait is bounded by the hang
 * guard.
 */
#include "tests/support/watch_client.h"

#include "tests/support/hang_guard.h"
#include "tests/support/loopback_client.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace tankduel::testing {

WatchClient::WatchClient(std::uint16_t port, int family, int receiveBuffer)
    : fd_(connectLoopback(port, family, receiveBuffer)) {}

WatchClient::~WatchClient() {
    close();
}

void WatchClient::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool WatchClient::readMore() {
    const auto giveUp = hangGuardFromNow();
    while (fd_ >= 0 && !closed_) {
        pollfd ready{fd_, POLLIN, 0};
        // The 100 ms slices keep each wait short, so the hang-guard deadline is checked at least
        // that often even when nothing arrives.
        const int n = ::poll(&ready, 1, 100);
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0) {
            char chunk[16 * 1024];
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
            if (got > 0) {
                buffer_.append(chunk, std::size_t(got));
                received_ += std::size_t(got);
                // Returns after each chunk, so nextBlock can look for a finished block before it
                // waits any further.
                return true;
            }
            // A recv of zero, or any error other than an interruption or no data yet, counts as
            // the stream having closed.
            if (got == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
                closed_ = true; // FIN or reset
            return true;
        }
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
    }
    return false;
}

std::optional<std::string> WatchClient::nextBlock() {
    for (;;) {
        // No line of a block is empty, so its first "\n\n" ends it.
        if (const std::size_t end = buffer_.find("\n\n"); end != std::string::npos) {
            std::string block = buffer_.substr(0, end + 2);
            buffer_.erase(0, end + 2);
            return block;
        }
        if (!readMore())
            return std::nullopt;
    }
}

bool WatchClient::waitForClose() {
    while (!closed_)
        if (!readMore())
            return closed_;
    return true;
}

void WatchClient::send(std::string_view bytes) {
    sendAll(fd_, bytes);
}

} // namespace tankduel::testing
