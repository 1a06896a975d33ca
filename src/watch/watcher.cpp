#include "src/watch/watcher.h"

#include "src/feed/socket_io.h"

#include <utility>

namespace tankduel {

namespace {

// At its fastest the stream sends a few kilobytes a second; a small fixed
// send buffer keeps a watcher that stops reading from holding megabytes of
// the system's memory before its own queue fills.
constexpr int kSendBufferBytes = 32 * 1024;
// Reads of what a watcher sends per wake, so one that floods cannot hold up
// the others.
constexpr int kReadsPerWake = 16;
// A watcher whose host vanished would hold its place for ever while the
// match is idle (nothing is sent, so nothing fails): the system probes an
// idle connection after 10 s, every 5 s, and gives up on one that has
// acknowledged nothing, probe or block, for 25 s.
constexpr int kKeepIdleSeconds = 10;
constexpr int kKeepIntervalSeconds = 5;
constexpr int kKeepProbes = 3;
constexpr unsigned kUnacknowledgedMilliseconds = 25'000;

void setOption(int fd, int level, int name, int value) {
    ::setsockopt(fd, level, name, reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

Watcher::Watcher(int fd) : fd_(fd) {
    // A block goes out as soon as it is queued, not when the last one is acknowledged.
    setOption(fd_, IPPROTO_TCP, TCP_NODELAY, 1);
    setOption(fd_, SOL_SOCKET, SO_SNDBUF, kSendBufferBytes);
    setOption(fd_, SOL_SOCKET, SO_KEEPALIVE, 1);
    setOption(fd_, IPPROTO_TCP, TCP_KEEPIDLE, kKeepIdleSeconds);
    setOption(fd_, IPPROTO_TCP, TCP_KEEPINTVL, kKeepIntervalSeconds);
    setOption(fd_, IPPROTO_TCP, TCP_KEEPCNT, kKeepProbes);
#ifdef TCP_USER_TIMEOUT
    setOption(fd_, IPPROTO_TCP, TCP_USER_TIMEOUT, int(kUnacknowledgedMilliseconds));
#else // Windows: the same bound on retransmission, in seconds
    setOption(fd_, IPPROTO_TCP, TCP_MAXRT, int(kUnacknowledgedMilliseconds / 1000));
#endif
}

Watcher::~Watcher() {
    close();
}

Watcher::Watcher(Watcher&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), bytes_(std::move(other.bytes_)), sent_(std::exchange(other.sent_, 0)) {}

Watcher& Watcher::operator=(Watcher&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        bytes_ = std::move(other.bytes_);
        sent_ = std::exchange(other.sent_, 0);
    }
    return *this;
}

Watcher::Queued Watcher::send(std::string_view block) {
    if (!open())
        return Queued::Failed;
    if (queued() + block.size() > kQueueLimitBytes) {
        close();
        return Queued::OverLimit;
    }
    bytes_.append(block); // a queue sent whole was emptied by flush()
    return flush() ? Queued::Yes : Queued::Failed;
}

bool Watcher::flush() {
    while (open() && waitingToSend()) {
        const ssize_t n = sendNow(fd_, bytes_.data() + sent_, queued());
        if (n > 0) {
            sent_ += std::size_t(n);
            continue;
        }
        const int error = n < 0 ? lastSocketError() : 0;
        if (n < 0 && interrupted(error))
            continue;
        if (n < 0 && wouldBlock(error))
            break;
        close();
        return false;
    }
    if (sent_ == bytes_.size()) {
        bytes_.clear();
        sent_ = 0;
    } else if (sent_ > kQueueLimitBytes) {
        // What was sent goes, so the queue never grows past twice the limit.
        bytes_.erase(0, sent_);
        sent_ = 0;
    }
    return open();
}

bool Watcher::discardInput() {
    char scratch[4096];
    for (int i = 0; open() && i < kReadsPerWake; ++i) {
        const ssize_t n = receiveNow(fd_, scratch, sizeof scratch);
        const int error = n < 0 ? lastSocketError() : 0;
        if (n > 0 || (n < 0 && interrupted(error)))
            continue;
        if (n < 0 && wouldBlock(error))
            break;
        close(); // its end of the stream, or a failed connection
    }
    return open();
}

void Watcher::close() {
    if (fd_ >= 0)
        closeSocket(fd_);
    fd_ = -1;
    bytes_.clear();
    sent_ = 0;
}

} // namespace tankduel
