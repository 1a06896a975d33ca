#pragma once
// The program's listener for tests and benchmarks, on ephemeral ports unless
// a test names one (to come back on the port an earlier listener had): it
// listens from construction on and, when destroyed, closes every connection
// and waits for every worker, as the window does.

#include "src/feed/tcp_server.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <vector>

namespace tankduel::testing {

class EphemeralListener {
public:
    // Starts listening on IPv4 and, where the system has it, IPv6, on `port`
    // (0: an ephemeral one, the same for both); `handler` runs on each
    // connection's worker as the window's execute handler does, and `onEnd`,
    // when given, is told how each connection ended. Throws when the port
    // cannot be bound.
    explicit EphemeralListener(TcpServer::ExecuteHandler handler, std::uint16_t port = 0,
                               TcpServer::ConnectionEndHandler onEnd = {});

    // The port of the family's listening socket; 0 when there is none.
    std::uint16_t port(int family = AF_INET) const { return server_.boundPort(family); }
    std::size_t connectionCount() const { return server_.connectionCount(); }
    // Closes every connection and returns once every worker has ended.
    void stop() { server_.setActive(false); }

private:
    TcpServer server_;
};

// A listener whose handler reads one line per call and records it by
// connection. A line equal to the fail line makes the handler throw after
// recording it, which ends that connection as a bad number text does.
class RecordingListener {
public:
    // Listens on `port` (0: an ephemeral one).
    explicit RecordingListener(std::uint16_t port = 0, std::string failLine = "fail");

    // From now on, this line ends its connection.
    void failOn(std::string line);
    // Forgets the lines recorded so far.
    void clear();

    std::uint16_t port(int family = AF_INET) const { return listener_.port(family); }
    std::size_t connectionCount() const { return listener_.connectionCount(); }
    void stop() { listener_.stop(); }

    // Every line recorded, in the order handled.
    std::vector<std::string> lines() const;
    // The lines of each connection, connections in the order they sent a first line.
    std::vector<std::vector<std::string>> byConnection() const;
    // Waits until `count` lines have been recorded, or until `gaveUp` holds;
    // false when fewer were recorded (the hang guard ran out, or gaveUp).
    bool waitForLines(
        std::size_t count, const std::function<bool()>& gaveUp = [] { return false; }) const;
    // Waits until the client's bytes have reached the server and the worker of
    // the connection served last has taken them in. For one connection at a
    // time; false when the hang guard ran out.
    bool waitUntilTakenIn(int clientFd) const;

private:
    void serve(ConnectionContext& context);
    void record(const ConnectionContext& context, std::string line);

    std::string failLine_; // guarded by mutex_
    mutable std::mutex mutex_;
    mutable std::condition_variable recorded_;
    std::vector<std::string> lines_;
    std::map<const ConnectionContext*, std::size_t> connectionIndex_;
    std::vector<std::vector<std::string>> byConnection_;
    int servedLast_ = -1; // descriptor of the connection whose worker read last
    // Last: it starts once the rest exists, and stops its workers first.
    EphemeralListener listener_;
};

} // namespace tankduel::testing
