/*
 * Runs the program's TcpServer inside tests and records the lines its workers read.
 * EphemeralListener sets the port and handlers, then switches the server on in its constructor, so
 * it is already listening when construction returns. RecordingListener hands serve to the server
 * as the execute handler. Each call reads one line, files it under its connection and throws once
 * it is recorded if it equals the fail line. Worker threads and the test thread share failLine_,
 * servedLast_ and the recorded lines under mutex_, and each recorded line wakes the threads
 * waiting on recorded_.
 */
#include "tests/support/ephemeral_listener.h"

#include "tests/support/hang_guard.h"

#include <stdexcept>
#include <sys/ioctl.h>

namespace tankduel::testing {

EphemeralListener::EphemeralListener(TcpServer::ExecuteHandler handler, std::uint16_t port,
                                     TcpServer::ConnectionEndHandler onEnd) {
    server_.DefaultPort = port;
    server_.OnExecute = std::move(handler);
    server_.OnConnectionEnd = std::move(onEnd);
    // Switched on last, so both handlers are in place before any connection can be served.
    server_.setActive(true);
}

RecordingListener::RecordingListener(std::uint16_t port, std::string failLine)
    : failLine_(std::move(failLine)), listener_([this](ConnectionContext& context) { serve(context); }, port) {}

void RecordingListener::serve(ConnectionContext& context) {
    {
        std::lock_guard lock(mutex_);
        // Stored before the read blocks, so waitUntilTakenIn looks at the descriptor of the
        // connection being served now.
        servedLast_ = context.fd();
    }
    std::string line(context.lineReader().readLn());
    bool fail;
    {
        std::lock_guard lock(mutex_);
        // Compared under the lock, because failOn may change failLine_ from the test thread
        // meanwhile.
        fail = line == failLine_;
    }
    // Recorded before the throw, so a failing line still shows in lines() and byConnection().
    record(context, std::move(line));
    if (fail)
        throw std::runtime_error("bad line");
}

void RecordingListener::failOn(std::string line) {
    std::lock_guard lock(mutex_);
    failLine_ = std::move(line);
}

void RecordingListener::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    connectionIndex_.clear();
    byConnection_.clear();
}

void RecordingListener::record(const ConnectionContext& context, std::string line) {
    {
        std::lock_guard lock(mutex_);
        // A context seen for the first time gets the current count as its index: the third new
        // connection gets 2, and its vector is appended at that index.
        const auto [at, first] = connectionIndex_.try_emplace(&context, byConnection_.size());
        if (first)
            byConnection_.emplace_back();
        byConnection_[at->second].push_back(line);
        lines_.push_back(std::move(line));
    }
    // Notified after the lock is released, so woken waiters do not block on mutex_ at once.
    recorded_.notify_all();
}

std::vector<std::string> RecordingListener::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::vector<std::string>> RecordingListener::byConnection() const {
    std::lock_guard lock(mutex_);
    return byConnection_;
}

bool RecordingListener::waitForLines(std::size_t count, const std::function<bool()>& gaveUp) const {
    const auto giveUp = hangGuardFromNow();
    std::unique_lock lock(mutex_);
    // Wakes every 10 ms as well, because gaveUp and the hang guard are not signalled through
    // recorded_.
    while (lines_.size() < count && !gaveUp()) {
        if (std::chrono::steady_clock::now() >= giveUp)
            break;
        recorded_.wait_for(lock, std::chrono::milliseconds(10));
    }
    // Decided by the count alone, so it still gives true when gaveUp became true too.
    return lines_.size() >= count;
}

bool RecordingListener::waitUntilTakenIn(int clientFd) const {
    return waitUntil([&] {
        int unacknowledged = 0, unread = 0;
        int served;
        {
            std::lock_guard lock(mutex_);
            served = servedLast_;
        }
        // Taken in means the client's send queue is empty and the served socket has no unread
        // bytes, so the worker has read everything sent.
        return served >= 0 && ::ioctl(clientFd, TIOCOUTQ, &unacknowledged) == 0 && unacknowledged == 0 &&
               ::ioctl(served, FIONREAD, &unread) == 0 && unread == 0;
    });
}

} // namespace tankduel::testing
