#pragma once
// One client connection to the server, on POSIX sockets or Winsock. Blocking sends that
// give up at a deadline, so no mode can hang on a server that stopped reading.
//
// Owned and used by one thread at a time. Failures throw FeedError with a
// message that names the cause; the modes report it and exit with status 1.
// watch --print, which connects again and again, asks without the throw.

#include "src/client/net/connection_failure.h"
#include "src/feed/socket_api.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tankduel {

class FeedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A wait that a stop request ended (Ctrl-C, SIGTERM, a failed standard
// output): the mode ends as its rule for a stop says, without a message of
// its own.
class Interrupted : public FeedError {
public:
    Interrupted() : FeedError("interrupted") {}
};

// A send that failed: the server closed or reset the connection, or the
// network gave an error.
class SendError : public FeedError {
public:
    using FeedError::FeedError;
};

using Clock = std::chrono::steady_clock;

struct ServerAddress {
    sockaddr_storage address{};
    socklen_t length = 0;
    std::string text; // "host:port" as given, for messages
};

// Every stream address of host and port, in the resolver's order; none, with
// `failure` set, when the name does not resolve.
std::vector<ServerAddress> findServer(const std::string& host, std::uint16_t port, ConnectionFailure& failure);
// The same, throwing FeedError when the name does not resolve.
std::vector<ServerAddress> resolveServer(const std::string& host, std::uint16_t port);

class FeedConnection {
public:
    static constexpr auto kConnectTimeout = std::chrono::seconds(10);

    // Connects to the first address that accepts within kConnectTimeout each.
    // Throws FeedError with the last address's cause, Interrupted when a stop
    // was requested.
    explicit FeedConnection(const std::vector<ServerAddress>& addresses);
    // The same within `timeout` each, without the throw: nothing, with
    // `failure` set to the last address's cause, when none accepts.
    static std::optional<FeedConnection> tryConnect(const std::vector<ServerAddress>& addresses,
                                                    std::chrono::milliseconds timeout, ConnectionFailure& failure);
    ~FeedConnection();
    FeedConnection(FeedConnection&& other) noexcept;
    FeedConnection& operator=(FeedConnection&&) = delete;
    FeedConnection(const FeedConnection&) = delete;

    // Sends every byte, waiting while the server's receive window is full.
    // Throws SendError when the send fails (the server closed or reset the
    // connection), FeedError when the deadline passes first, Interrupted
    // when a stop was requested. `sent`, when given, counts the bytes handed to the socket,
    // also when it throws.
    void sendAll(std::string_view bytes, Clock::time_point deadline, std::size_t* sent = nullptr);

    // Ends our stream: the server sees the end after the last line sent.
    void shutdownSending();

    enum class Peer {
        Open,   // nothing from the server (yet)
        Closed, // orderly close, after reading everything we sent
        Reset,  // closed while our bytes were still unread, or another error
        Sent,   // the server sent bytes, which it never should
    };
    // Waits at most until the deadline for the server to close its side;
    // Open when a stop request ends the wait.
    Peer awaitClose(Clock::time_point deadline);
    // The same without waiting.
    Peer peek() { return awaitClose(Clock::now()); }

    int fd() const { return fd_; }

private:
    FeedConnection(int fd, std::string server) : fd_(fd), server_(std::move(server)) {}

    int fd_ = -1;
    std::string server_;
};

} // namespace tankduel
