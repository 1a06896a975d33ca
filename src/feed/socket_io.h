#pragma once
// Thin wrappers over the socket calls the listener needs (POSIX or Winsock:
// socket_io_posix.cpp, socket_io_windows.cpp). Nothing here knows about
// lines, messages or Qt.

#include "src/feed/socket_api.h"

#include <cerrno>
#include <cstdint>

namespace tankduel {

// True when this system can make IPv6 sockets.
bool systemSupportsIpv6();

// A stream socket of the family (AF_INET or AF_INET6) bound to the
// any-address and the port, not yet listening. Throws ECouldNotBindSocket
// when the bind fails and ESocketError when any other call fails.
int makeBoundSocket(int family, std::uint16_t port);

// The same without throwing: the descriptor, or -1 with the failing call's
// errno and whether it was the bind that failed.
struct BoundSocket {
    int fd = -1;
    int error = 0;
    bool bindFailed = false;
};
BoundSocket tryBoundSocket(int family, std::uint16_t port) noexcept;

// What a failed accept() calls for. A connection that died in the queue, or
// one of the pending network errors that accept(2) passes on from the new
// socket, is no reason to wait: the next connection may be fine. Running out
// of descriptors or memory, and anything unexpected, is: accepting again at
// once would only spin until connections end.
enum class AcceptFailure { RetryNow, BackOff };
AcceptFailure classifyAcceptError(int error) noexcept;

// The error a listener reports when the system gives it no thread.
#ifdef _WIN32
inline constexpr int kNoThreadError = WSAENOBUFS;
#else
inline constexpr int kNoThreadError = EAGAIN;
#endif

// Throws ESocketError for the errno value, in the listener's words.
[[noreturn]] void throwSocketError(int error);

// Makes the descriptor non-blocking; false, with errno set, when it failed.
bool setNonBlocking(int fd) noexcept;

// Lets a restart bind at once while the previous run's connections wait in
// TIME_WAIT, while a port another socket listens on stays refused; false,
// with the error set, when it failed.
bool allowQuickRebind(int fd) noexcept;

// Starts listening; throws ESocketError on failure.
void startListening(int fd, int backlog);

// The local port a bound socket got (for port 0 in tests).
std::uint16_t localPort(int fd);

// Wakes every thread blocked on the socket (accept, recv, poll) at once,
// without releasing the descriptor number.
void shutdownSocket(int fd);

// Sends our FIN, then releases the descriptor.
void closeSocket(int fd);

// Raises the soft limit of open descriptors to the hard limit, so that more
// than about a thousand clients can be held at once.
void raiseOpenFileLimit();

} // namespace tankduel
