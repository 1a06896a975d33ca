#include "src/feed/tcp_server.h"

#include "src/feed/errors.h"
#include "src/feed/socket_io.h"

#include <array>
#include <chrono>
#include <string>

namespace tankduel {

namespace {

// The accepting thread takes connections until the queue is empty, and waits
// in poll() only then.
void makeNonBlocking(int fd) {
    if (!setNonBlocking(fd))
        throwSocketError(lastSocketError());
}

} // namespace

TcpServer::~TcpServer() {
    setActive(false);
}

void TcpServer::setActive(bool value) {
    if (value == active_)
        return;
    if (value)
        activate();
    else
        deactivate();
}

void TcpServer::activate() {
    acceptorsStop_ = false;
    workersStop_ = false;
    std::vector<int> families{AF_INET};
    if (systemSupportsIpv6())
        families.push_back(AF_INET6);

    std::vector<std::unique_ptr<Endpoint>> endpoints;
    // Room made before any socket exists: recording a bound socket then
    // cannot fail and leave it open.
    endpoints.reserve(families.size());
    auto closeAll = [&endpoints] {
        for (auto& endpoint : endpoints)
            closeSocket(endpoint->fd);
    };
    try {
        std::uint16_t port = DefaultPort;
        for (int family : families) {
            auto endpoint = std::make_unique<Endpoint>();
            endpoint->family = family;
            endpoint->fd = makeBoundSocket(family, port);
            endpoints.push_back(std::move(endpoint)); // within the reserved room
            if (port == 0)
                port = localPort(endpoints.back()->fd); // a free port: the others take the same one
        }
        for (auto& endpoint : endpoints) {
            startListening(endpoint->fd, ListenQueue);
            makeNonBlocking(endpoint->fd);
        }
    } catch (...) {
        closeAll();
        throw;
    }
    try {
        acceptorsWake_ = std::make_unique<WakeSignal>();
    } catch (...) {
        closeAll();
        throw;
    }
    if (!acceptorsWake_->valid()) {
        closeAll();
        throwSocketError(acceptorsWake_->error());
    }
    endpoints_ = std::move(endpoints);
    active_ = true;
    for (auto& endpoint : endpoints_) {
        int fd = endpoint->fd;
        if (!endpoint->acceptor.start([this, fd] { acceptLoop(fd); })) {
            // An acceptor that did start may already have connections with
            // workers: take everything down the normal way.
            deactivate();
            throwSocketError(kNoThreadError);
        }
    }
}

void TcpServer::deactivate() {
    active_ = false;
    acceptorsStop_ = true;
    {
        std::lock_guard lock(contextsLock_);
        stopSignal_.notify_all();
    }
    if (acceptorsWake_)
        acceptorsWake_->raise();
    for (auto& endpoint : endpoints_) {
        shutdownSocket(endpoint->fd); // ends the accepting thread's wait
        endpoint->acceptor.join();
        closeSocket(endpoint->fd);
    }
    endpoints_.clear();
    acceptorsWake_.reset();

    std::list<Connection> all;
    {
        std::unique_lock lock(contextsLock_);
        // A worker blocked in a read fails at once; one inside the handler
        // finishes that call. Finished workers closed their own descriptor.
        for (auto& connection : contexts_)
            shutdownSocket(connection.context.fd());
        workersStop_ = true;
        // Each worker moves itself to finished_ on its way out.
        workersGone_.wait(lock, [this] { return contexts_.empty(); });
        all.splice(all.end(), finished_);
    }
    all.clear(); // joins the threads, which have left their loops
}

void TcpServer::acceptLoop(int listenFd) {
    // Connections taken from the listen queue whose workers have not started
    // yet, oldest first. Fixed room: taking one never allocates.
    struct Held {
        int fd;
        PeerAddress peer;
    };
    std::array<Held, kHeldMost> held;
    std::size_t first = 0, count = 0;
    while (!acceptorsStop_) {
        // The listen queue holds only ListenQueue connections, and one that
        // finds it full waits a second for its SYN to be sent again. Taking
        // one costs a few microseconds; starting a thread costs ten or more,
        // now and then far more when the new thread or another program takes
        // the processor. So the queue is emptied before every thread start,
        // and only a single start has to fit in the time the queue takes to
        // fill.
        bool shortage = false;
        while (count < held.size()) {
            sockaddr_storage address{};
            int fd = acceptConnection(listenFd, &address, false);
            if (fd >= 0) {
                held[(first + count++) % held.size()] = {fd, peerAddressOf(address)};
                continue;
            }
            const int error = lastSocketError();
            if (wouldBlock(error) || acceptorsStop_)
                break;
            if (classifyAcceptError(error) == AcceptFailure::BackOff) {
                shortage = true;
                break;
            }
        }
        if (count > 0) {
            startConnection(held[first].fd, held[first].peer);
            first = (first + 1) % held.size();
            --count;
        } else if (shortage) {
            backOff(); // let workers end and give their descriptors back
        } else {
            waitForConnection(listenFd);
        }
    }
    // Stopping: deactivation closes every connection, and these have no
    // worker to close them.
    for (; count > 0; --count, first = (first + 1) % held.size())
        closeSocket(held[first].fd);
}

void TcpServer::waitForConnection(int listenFd) {
    // Deactivation raises the wake-up (and, on POSIX, its shutdown of the
    // listening socket alone would do).
    pollfd fds[] = {pollEntry(listenFd, POLLIN), acceptorsWake_->entry()};
    if (pollSockets(fds, 2, std::nullopt) < 0 && !interrupted(lastSocketError()))
        backOff(); // out of memory for the wait: do not spin
}

void TcpServer::startConnection(int fd, const PeerAddress& peer) noexcept {
    int error = 0;
    try {
        // Held while the thread starts: the worker may end at once and must
        // not move its record before start() has written the thread's handle.
        std::unique_lock lock(contextsLock_);
        contexts_.emplace_back(fd, peer);
        Connection& connection = contexts_.back();
        connection.self = std::prev(contexts_.end());
        if (connection.worker.start([this, &connection] { serve(connection); }, &error))
            return;
        // No thread for it: drop this one connection, keep accepting.
        contexts_.pop_back();
    } catch (...) {
        // Out of memory for its record: drop this one connection.
        closeSocket(fd);
        return;
    }
    closeSocket(fd);
    if (OnConnectionEnd) {
        ConnectionEnd end;
        end.peer = peer;
        end.kind = EndKind::NoThread;
        end.error = error;
        reportEnd(end);
    }
}

void TcpServer::serve(Connection& connection) {
    ConnectionContext& context = connection.context;
    LineReader& reader = context.lineReader();
    std::exception_ptr failure;
    try {
        for (;;) {
            if (OnExecute)
                OnExecute(context);
            if (workersStop_ || !reader.isLive())
                break;
        }
    } catch (...) {
        // A failure inside a connection ends that connection only.
        failure = std::current_exception();
    }
    const ReadingEnd reading = readingEndOf(failure, reader, context.tally());
    EndKind kind = reading.kind;
    reader.releaseBuffer();
    // Workers that ended before this one are joined on the way out (they
    // have left their loops), so their stacks go back and the accepting
    // thread never waits for a worker. Each joins only earlier ones: no
    // cycle. The last one to end waits in finished_ for the next, or for
    // deactivation.
    std::list<Connection> earlier;
    {
        // Once off the live list, deactivation no longer touches this descriptor,
        // so it can be closed outside the lock, and thousands of ending
        // workers do not queue up behind one another.
        std::lock_guard lock(contextsLock_);
        earlier.splice(earlier.end(), finished_);
        finished_.splice(finished_.end(), contexts_, connection.self);
        if (contexts_.empty())
            workersGone_.notify_all();
        // Deactivation shuts every socket down before it sets the flag, both
        // under this lock: a worker it woke sees the flag here.
        if (workersStop_ && (kind == EndKind::ClientClosed || kind == EndKind::ClientReset))
            kind = EndKind::ServerClosing;
    }
    if (OnConnectionEnd) {
        ConnectionEnd end;
        end.peer = context.peer();
        end.kind = kind;
        end.incompleteLastLine = reading.incompleteLastLine;
        end.counts = context.tally().counts;
        end.line = end.counts.lines() + 1;
        if (kind == EndKind::NumberFailed)
            end.reason = context.tally().reason;
        reportEnd(end);
    }
    closeSocket(context.fd());
}

void TcpServer::reportEnd(const ConnectionEnd& end) noexcept {
    try {
        OnConnectionEnd(end);
    } catch (...) {
        // The owner's report of an end must not take the listener down.
    }
}

void TcpServer::backOff() {
    std::unique_lock lock(contextsLock_);
    stopSignal_.wait_for(lock, std::chrono::milliseconds(50), [this] { return acceptorsStop_.load(); });
}

std::uint16_t TcpServer::boundPort(int family) const {
    for (auto& endpoint : endpoints_)
        if (endpoint->family == family)
            return localPort(endpoint->fd);
    return 0;
}

std::size_t TcpServer::connectionCount() const {
    std::lock_guard lock(contextsLock_);
    return contexts_.size();
}

} // namespace tankduel
