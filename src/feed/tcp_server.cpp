#include "src/feed/tcp_server.h"

#include "src/feed/errors.h"
#include "src/feed/socket_io.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <sys/socket.h>

namespace tankduel {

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
        for (int family : families) {
            auto endpoint = std::make_unique<Endpoint>();
            endpoint->family = family;
            endpoint->fd = makeBoundSocket(family, DefaultPort);
            endpoints.push_back(std::move(endpoint)); // within the reserved room
        }
        for (auto& endpoint : endpoints)
            startListening(endpoint->fd, ListenQueue);
    } catch (...) {
        closeAll();
        throw;
    }
    endpoints_ = std::move(endpoints);
    active_ = true;
    for (auto& endpoint : endpoints_) {
        int fd = endpoint->fd;
        if (!endpoint->acceptor.start([this, fd] { acceptLoop(fd); })) {
            // An acceptor that did start may already have connections with
            // workers: take everything down the normal way.
            deactivate();
            throw ESocketError("Socket Error # " + std::to_string(EAGAIN) + "\n" + std::strerror(EAGAIN));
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
    for (auto& endpoint : endpoints_) {
        shutdownSocket(endpoint->fd); // wakes the blocked accept
        endpoint->acceptor.join();
        closeSocket(endpoint->fd);
    }
    endpoints_.clear();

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
    while (!acceptorsStop_) {
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (acceptorsStop_)
                break;
            if (classifyAcceptError(errno) == AcceptFailure::BackOff)
                backOff(); // let workers end and give their descriptors back
            continue;
        }
        try {
            startConnection(fd);
        } catch (...) {
            // Out of memory for its record: drop this one connection.
            closeSocket(fd);
        }
        reapFinished();
    }
}

void TcpServer::startConnection(int fd) {
    // Held while the thread starts: the worker may end at once and must not
    // move its record before start() has written the thread's handle.
    std::unique_lock lock(contextsLock_);
    contexts_.emplace_back(fd);
    Connection& connection = contexts_.back();
    connection.self = std::prev(contexts_.end());
    if (!connection.worker.start([this, &connection] { serve(connection); })) {
        // No thread for it: drop this one connection, keep accepting.
        contexts_.pop_back();
        lock.unlock();
        closeSocket(fd);
    }
}

void TcpServer::serve(Connection& connection) {
    LineReader& reader = connection.context.lineReader();
    try {
        for (;;) {
            if (OnExecute)
                OnExecute(connection.context);
            if (workersStop_ || !reader.isLive())
                break;
        }
    } catch (...) {
        // A failure inside a connection ends that connection only.
    }
    reader.releaseBuffer();
    // Workers that ended before this one are joined on the way out (they
    // have left their loops), so their stacks go back without waiting for
    // the next accept. Each joins only earlier ones: no cycle.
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
    }
    closeSocket(connection.context.fd());
}

void TcpServer::reapFinished() {
    std::list<Connection> finished;
    {
        std::lock_guard lock(contextsLock_);
        finished.splice(finished.end(), finished_);
    }
    // Leaving scope joins them; each has already left its loop.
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
