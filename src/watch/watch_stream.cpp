#include "src/watch/watch_stream.h"

#include "src/feed/socket_io.h"
#include "src/watch/format/watch_block.h"

#include <algorithm>

namespace tankduel {

namespace {

using Clock = std::chrono::steady_clock;

std::string errorText(int error) {
    return socketErrorText(error);
}

// Connections taken from one port per wake; the rest wait for the next.
constexpr int kAcceptsPerWake = 2 * WatchStream::kMaxWatchers;

} // namespace

WatchStream::WatchStream(SceneModel& scene, std::uint16_t port, std::chrono::nanoseconds tick)
    : scene_(scene), tickLength_(tick), port_(port) {
    std::vector<int> families{AF_INET};
    if (systemSupportsIpv6())
        families.push_back(AF_INET6);
    try {
        for (int family : families) {
            const BoundSocket bound = tryBoundSocket(family, port_);
            if (bound.fd < 0)
                throw WatchStreamError(errorText(bound.error));
            listenFds_.push_back(bound.fd);
            // Non-blocking: a connection that goes between the poll and the
            // accept must not hold the loop.
            if (::listen(bound.fd, kMaxWatchers) != 0 || !setNonBlocking(bound.fd))
                throw WatchStreamError(errorText(lastSocketError()));
            if (port_ == 0)
                port_ = localPort(bound.fd);
        }
        if (!wake_.valid())
            throw WatchStreamError(errorText(wake_.error()));
        int error = 0;
        if (!thread_.start([this] { run(); }, &error))
            throw WatchStreamError("no thread: " + errorText(error));
    } catch (...) {
        closeEverything();
        throw;
    }
}

WatchStream::~WatchStream() {
    stop();
}

void WatchStream::stop() {
    if (stopped_)
        return;
    stopped_ = true;
    if (thread_.joinable()) {
        wake_.raise();
        thread_.join();
    }
    closeEverything();
}

WatchStream::Counts WatchStream::counts() const {
    Counts counts;
    counts.served = served_.load();
    counts.turnedAway = turnedAway_.load();
    counts.closedOverQueue = closedOverQueue_.load();
    counts.blocks = blocks_.load();
    return counts;
}

void WatchStream::run() {
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        fds.push_back(wake_.entry());
        const std::size_t firstListener = fds.size();
        if (!acceptPaused_)
            for (int fd : listenFds_)
                fds.push_back(pollEntry(fd, POLLIN));
        const std::size_t firstWatcher = fds.size();
        for (const Watcher& watcher : watchers_)
            fds.push_back(pollEntry(watcher.fd(), short(POLLIN | (watcher.waitingToSend() ? POLLOUT : 0))));

        // Without a watcher there is nothing to tick for: sleep until one comes.
        const bool timed = !watchers_.empty() || acceptPaused_;
        std::optional<std::chrono::nanoseconds> wait;
        if (timed)
            wait = std::max(Clock::duration::zero(), nextTick_ - Clock::now());
        if (pollSockets(fds.data(), fds.size(), wait) < 0 && !interrupted(lastSocketError()))
            continue;
        if (fds[0].revents != 0)
            break;

        for (std::size_t i = 0; i < watchers_.size(); ++i) {
            Watcher& watcher = watchers_[i];
            const short events = fds[firstWatcher + i].revents;
            if (events & (POLLERR | POLLNVAL))
                watcher.close();
            if (events & (POLLIN | POLLHUP))
                watcher.discardInput();
            if (events & POLLOUT)
                watcher.flush();
        }
        std::erase_if(watchers_, [](const Watcher& watcher) { return !watcher.open(); });
        for (std::size_t i = firstListener; i < firstWatcher; ++i)
            if (fds[i].revents != 0)
                acceptFrom(int(fds[i].fd));

        const Clock::time_point now = Clock::now();
        if ((!watchers_.empty() || acceptPaused_) && now >= nextTick_) {
            acceptPaused_ = false;
            if (!watchers_.empty())
                tick();
            // At most one block a tick, however late this one came.
            nextTick_ += tickLength_;
            if (nextTick_ <= now)
                nextTick_ = now + tickLength_;
        }
        watcherCount_.store(int(watchers_.size()));
    }
    watchers_.clear(); // closes them
}

void WatchStream::acceptFrom(int listenFd) {
    for (int i = 0; i < kAcceptsPerWake; ++i) {
        const int fd = acceptConnection(listenFd, nullptr, true);
        if (fd < 0) {
            const int error = lastSocketError();
            if (wouldBlock(error))
                return;
            if (classifyAcceptError(error) == AcceptFailure::RetryNow)
                continue;
            // Out of descriptors or memory: the port stays readable, so
            // polling it again at once would only spin.
            if (!acceptPaused_ && watchers_.empty())
                nextTick_ = Clock::now() + tickLength_;
            acceptPaused_ = true;
            return;
        }
        if (watchers_.size() >= std::size_t(kMaxWatchers)) {
            turnedAway_.fetch_add(1); // counted before the close that the watcher sees
            // A fresh socket's buffer takes the line whole.
            [[maybe_unused]] const ssize_t sent = sendNow(fd, kFullLine.data(), kFullLine.size());
            closeSocket(fd);
            continue;
        }
        if (watchers_.empty()) {
            // Nobody was watching, so what was last shown is stale: start
            // from the scene as it is, and tick from now on.
            shown_ = scene_.peekMatch();
            nextTick_ = Clock::now() + tickLength_;
        }
        // What every watcher holds, so the change blocks that follow apply
        // to it alike.
        block_.clear();
        appendSnapshotBlock(shown_, block_);
        served_.fetch_add(1);
        if (watchers_.emplace_back(fd).send(block_) != Watcher::Queued::Yes)
            watchers_.pop_back();
    }
}

void WatchStream::tick() {
    SceneSnapshot now = scene_.peekMatch();
    block_.clear();
    if (appendChangeBlock(shown_, now, block_)) {
        blocks_.fetch_add(1);
        for (Watcher& watcher : watchers_)
            if (watcher.send(block_) == Watcher::Queued::OverLimit)
                closedOverQueue_.fetch_add(1);
        std::erase_if(watchers_, [](const Watcher& watcher) { return !watcher.open(); });
    }
    shown_ = std::move(now);
}

void WatchStream::closeEverything() {
    watchers_.clear();
    for (int fd : listenFds_)
        releaseSocket(fd);
    listenFds_.clear();
    watcherCount_.store(0);
}

} // namespace tankduel
