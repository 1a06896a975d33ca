#pragma once
// The connection listener: accepts TCP connections on every local address,
// IPv4 and (where the system has it) IPv6, and serves each on a worker
// thread of its own, which calls OnExecute again and again while the
// connection lasts. Nothing is ever sent to a client.
//
// Threads: setActive() runs on the owner's thread (the UI thread); one
// accepting thread per listening socket; one worker per connection. A
// failure inside OnExecute, or of the line reading, ends that connection
// alone, silently; an owner that asks is told how each connection ended.

#include "src/feed/byte_source.h"
#include "src/feed/connection_end.h"
#include "src/feed/line_reader.h"
#include "src/feed/position_batch.h"
#include "src/feed/wake_signal.h"
#include "src/feed/worker_thread.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

namespace tankduel {

// What the execute handler gets for its connection: the line reader over its
// socket, the batch its lines are read into, the client's address, and the
// tally the handler keeps of what its lines did. Used by the connection's own
// worker only.
class ConnectionContext {
public:
    explicit ConnectionContext(int fd, const PeerAddress& peer = {}) : source_(fd), reader_(source_), peer_(peer) {
        reader_.setOnRelease([this] { batch_.release(); });
    }
    ConnectionContext(const ConnectionContext&) = delete;
    ConnectionContext& operator=(const ConnectionContext&) = delete;

    LineReader& lineReader() { return reader_; }
    // Its room comes and goes with the reader's buffer.
    PositionBatch& batch() { return batch_; }
    int fd() const { return source_.fd(); }
    const PeerAddress& peer() const { return peer_; }
    // Kept by the handler; part of the connection's end.
    ConnectionTally& tally() { return tally_; }

private:
    SocketByteSource source_;
    PositionBatch batch_;
    LineReader reader_;
    PeerAddress peer_;
    ConnectionTally tally_;
};

class TcpServer {
public:
    using ExecuteHandler = std::function<void(ConnectionContext&)>;
    using ConnectionEndHandler = std::function<void(const ConnectionEnd&)>;

    // 0: a free port, the same for every endpoint.
    std::uint16_t DefaultPort = 1234;
    int ListenQueue = 15;
    int MaxConnections = 0; // 0: no limit; the only value this program uses
    ExecuteHandler OnExecute;
    // Optional, set before activation: told how each connection ended. Runs
    // on the connection's worker once it has left Contexts, before its socket
    // is closed; for a connection dropped at accept (no thread), on the
    // accepting thread. A failure it throws goes no further.
    ConnectionEndHandler OnConnectionEnd;

    TcpServer() = default;
    ~TcpServer(); // deactivates
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    bool active() const { return active_; }
    // True binds every endpoint and starts accepting, or throws
    // ECouldNotBindSocket / ESocketError with nothing left listening. False
    // stops accepting, closes every connection and returns once every worker
    // has ended, with no time limit. Setting the held value does nothing.
    void setActive(bool value);

    // Port of the listening socket of that family, 0 when there is none.
    std::uint16_t boundPort(int family) const;
    // Connections whose workers are still running.
    std::size_t connectionCount() const;

private:
    struct Endpoint {
        int family = 0;
        int fd = -1;
        WorkerThread acceptor;
    };
    struct Connection {
        Connection(int fd, const PeerAddress& peer) : context(fd, peer) {}
        ConnectionContext context;
        WorkerThread worker;
        std::list<Connection>::iterator self; // its place in contexts_, then in finished_
    };

    void activate();
    void deactivate();
    // Connections an accepting thread may hold between taking them from the
    // listen queue and starting their workers: several queues' worth. When
    // it is full, the thread takes one per worker it starts, and the listen
    // queue holds the rest.
    static constexpr std::size_t kHeldMost = 64;

    void acceptLoop(int listenFd);
    void waitForConnection(int listenFd);
    // Gives the connection its record and worker, or closes it when there is
    // no memory or no thread for it (the latter reported as an end).
    void startConnection(int fd, const PeerAddress& peer) noexcept;
    void serve(Connection& connection);
    void reportEnd(const ConnectionEnd& end) noexcept;
    void backOff();

    bool active_ = false;
    std::atomic<bool> acceptorsStop_{false};
    std::unique_ptr<WakeSignal> acceptorsWake_; // one per activation, raised by deactivation
    std::atomic<bool> workersStop_{false};
    std::vector<std::unique_ptr<Endpoint>> endpoints_;

    // Connections whose workers are serving them (Contexts), and the one
    // whose worker ended last, which waits to be joined by the next worker
    // to end or by deactivation.
    mutable std::mutex contextsLock_;
    std::list<Connection> contexts_;
    std::list<Connection> finished_;
    std::condition_variable stopSignal_;  // wakes an acceptor that backs off
    std::condition_variable workersGone_; // contexts_ has become empty
};

} // namespace tankduel
