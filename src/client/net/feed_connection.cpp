/*
 * Resolves a host to its stream addresses, connects under a deadline and sends under a deadline,
 * on the socket_api wrappers over POSIX sockets and Winsock. connectWithin builds one connection
 * from repeated short connectOnce attempts; tryConnect walks the resolved addresses through it,
 * and the constructor wraps tryConnect with a throw. Once connected, the socket blocks with a
 * short send timeout, which lets sendAll wake to check its deadline and the stop request.
 * awaitClose polls and peeks to tell how the server left.
 */
#include "src/client/net/feed_connection.h"

#include "src/client/process/stop_request.h"
#include "src/client/words/translate.h"
#include "src/feed/socket_io.h"

#include <cerrno>
#include <cstring>
#ifndef _WIN32
#include <netdb.h>
#endif

namespace tankduel {

namespace {

// A blocked send wakes this often to check its deadline.
constexpr std::chrono::milliseconds kSendWake{200};

int millisecondsUntil(Clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamps to [0, 1'000'000] ms, so a past deadline polls without waiting and a far one still
    // fits in an int; ceil turns 0.4 ms left into 1 rather than a zero-wait poll.
    return left <= 0 ? 0 : left > 1'000'000 ? 1'000'000 : static_cast<int>(left);
}

// The first wait for the server's answer to a connect. A listener whose
// accept queue is full drops the SYN, and the kernel would only try again a
// second later; a fresh attempt after a short wait keeps a burst of connects
// going at the rate the server accepts them.
constexpr auto kFirstAnswerWait = std::chrono::milliseconds(20);
// The wait doubles from kFirstAnswerWait up to this cap: 20, 40, 80, 160, 320, 640, then 1000 ms
// for each later attempt.
constexpr auto kLongestAnswerWait = std::chrono::milliseconds(1000);

// One connect attempt, waiting at most the time for the handshake.
int connectOnce(const ServerAddress& server, std::chrono::milliseconds wait, int& error) {
    // The socket is non-blocking only for the connect, so poll can bound the wait for the
    // handshake.
    int fd = openStreamSocket(server.address.ss_family);
    if (fd < 0 || !setBlocking(fd, false)) {
        error = lastSocketError();
        if (fd >= 0)
            releaseSocket(fd);
        return -1;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&server.address), server.length) != 0) {
        // kErrorConnecting means the handshake is under way; any other error is final for this
        // address.
        if (lastSocketError() != kErrorConnecting) {
            error = lastSocketError();
            releaseSocket(fd);
            return -1;
        }
        int n;
        // Polls again only when a signal broke the poll and no stop is requested.
        while ((n = pollUnlessStopped(fd, POLLOUT, static_cast<int>(wait.count()))) < 0 && errno == EINTR &&
               !stopRequested) {}
        // A poll result of 0 is a timeout; a writable socket has finished connecting, and
        // connectResult gives 0 on success or the handshake's own error, such as a refusal.
        error = n == 0 ? kErrorTimedOut : n < 0 ? lastSocketError() : connectResult(fd);
        if (error != 0) {
            releaseSocket(fd);
            return -1;
        }
    }
    return fd;
}

// Connects within the timeout, trying afresh while the server does not
// answer; the socket is left blocking.
int connectWithin(const ServerAddress& server, std::chrono::milliseconds timeout, int& error) {
    const auto deadline = Clock::now() + timeout;
    auto wait = kFirstAnswerWait;
    int fd;
    for (;;) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        // Each attempt waits the current step, but never past the deadline, and at least 1 ms, so
        // a deadline just reached still gets one real try.
        fd = connectOnce(server, std::min(wait, std::max(left, std::chrono::milliseconds(1))), error);
        // Only a timed-out attempt is repeated; a refusal or any other error goes back at once, so
        // the caller can try the next address.
        if (fd >= 0 || error != kErrorTimedOut || Clock::now() >= deadline || stopRequested)
            break;
        wait = std::min(wait * 2, kLongestAnswerWait);
    }
    if (fd < 0)
        return -1;
    // From here the socket blocks, and the send timeout makes each send return after kSendWake, so
    // sendAll can check its deadline and the stop request between tries.
    setBlocking(fd, true);
    // A tick's lines go out at once instead of waiting for the last ACK.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    setSendTimeout(fd, kSendWake);
    return fd;
}

} // namespace

// Each entry copies one addrinfo result, so nothing points into the list freed at the end; every
// entry gets the same host:port text. A failed lookup returns an empty vector with `failure` set.
std::vector<ServerAddress> findServer(const std::string& host, std::uint16_t port, ConnectionFailure& failure) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    std::vector<ServerAddress> addresses;
    if (int result = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); result != 0) {
        failure = failureOfLookup(result);
        return addresses;
    }
    for (addrinfo* a = found; a; a = a->ai_next) {
        ServerAddress server;
        std::memcpy(&server.address, a->ai_addr, a->ai_addrlen);
        server.length = a->ai_addrlen;
        server.text = host + ":" + service;
        addresses.push_back(server);
    }
    ::freeaddrinfo(found);
    return addresses;
}

std::vector<ServerAddress> resolveServer(const std::string& host, std::uint16_t port) {
    ConnectionFailure failure;
    std::vector<ServerAddress> addresses = findServer(host, port, failure);
    if (addresses.empty())
        throw FeedError(attemptFailureText(host, host + ":" + std::to_string(port), failure));
    return addresses;
}

std::optional<FeedConnection> FeedConnection::tryConnect(const std::vector<ServerAddress>& addresses,
                                                         std::chrono::milliseconds timeout,
                                                         ConnectionFailure& failure) {
    // With an empty list, kErrorNoAddress stays as the cause; otherwise `error` holds the last
    // address's cause, since each connectWithin overwrites it.
    int error = kErrorNoAddress;
    for (const ServerAddress& server : addresses)
        if (const int fd = connectWithin(server, timeout, error); fd >= 0)
            return FeedConnection(fd, server.text);
    failure = failureOfError(error);
    return std::nullopt;
}

FeedConnection::FeedConnection(const std::vector<ServerAddress>& addresses) {
    ConnectionFailure failure;
    std::optional<FeedConnection> connection = tryConnect(addresses, kConnectTimeout, failure);
    // The stop is checked first, so Ctrl-C while connecting ends as Interrupted, not with a
    // message about the connect.
    if (!connection && stopRequested)
        throw Interrupted();
    if (!connection) {
        const std::string where = addresses.empty() ? trText("Connection", "the server") : addresses.front().text;
        throw FeedError(attemptFailureText({}, where, failure));
    }
    // The swap leaves -1 in the temporary's fd_, so its destructor, which runs when `connection`
    // goes out of scope, releases nothing.
    std::swap(fd_, connection->fd_);
    server_ = std::move(connection->server_);
}

FeedConnection::~FeedConnection() {
    if (fd_ >= 0)
        releaseSocket(fd_);
}

FeedConnection::FeedConnection(FeedConnection&& other) noexcept : fd_(other.fd_), server_(std::move(other.server_)) {
    // The moved-from object gets -1, so only one of the two releases the socket.
    other.fd_ = -1;
}

void FeedConnection::sendAll(std::string_view bytes, Clock::time_point deadline, std::size_t* sent) {
    while (!bytes.empty()) {
        ssize_t n = ::send(fd_, bytes.data(), bytes.size(), kNoSigPipe);
        const int error = n < 0 ? lastSocketError() : 0;
        if (n > 0) {
            // A partial send only advances the view; the loop goes on with what is left.
            bytes.remove_prefix(static_cast<std::size_t>(n));
            if (sent != nullptr)
                *sent += static_cast<std::size_t>(n);
            continue;
        }
        // A signal, a full buffer and the kSendWake timeout all mean try again. The stop and the
        // deadline are checked only on these waits, so a send that keeps making progress is never
        // cut off by the deadline.
        if (n < 0 && (interrupted(error) || wouldBlock(error) || error == kErrorSendTimedOut)) {
            if (stopRequested)
                throw Interrupted();
            if (Clock::now() >= deadline)
                throw FeedError(withArgs(trText("Connection", "the server at %1 stopped taking lines"), {server_}));
            continue;
        }
        if (n < 0 && (error == kErrorClosed || error == kErrorReset))
            throw SendError(withArgs(trText("Connection", "the server at %1 closed the connection"), {server_}));
        throw SendError(withArgs(trText("Connection", "sending to %1 failed: %2"), {server_, socketErrorText(error)}));
    }
}

void FeedConnection::shutdownSending() {
    ::shutdown(fd_, SHUT_WR);
}

FeedConnection::Peer FeedConnection::awaitClose(Clock::time_point deadline) {
    for (;;) {
        const int n = pollUnlessStopped(fd_, POLLIN, millisecondsUntil(deadline));
        if (n < 0 && errno == EINTR && !stopRequested)
            continue;
        // Reaching here means a timeout or a stop, and both are reported as Open.
        if (n <= 0)
            return Peer::Open;
        char byte;
        // Peeking leaves any byte unread; a result of 0 is the server's orderly end of stream.
        ssize_t got = peekNow(fd_, &byte, 1);
        if (got == 0)
            return Peer::Closed;
        if (got > 0)
            return Peer::Sent;
        if (interrupted(lastSocketError()) || wouldBlock(lastSocketError()))
            continue;
        // Any other receive error, such as a reset, is reported as Reset.
        return Peer::Reset;
    }
}

} // namespace tankduel
