#pragma once
// The system's socket calls under one set of names: POSIX sockets, or Winsock
// on Windows. A socket is an int on both: Windows keeps handle values within
// 32 bits so that 32- and 64-bit programs can share them, and INVALID_SOCKET
// becomes -1. Error numbers are the system's own (errno, WSAGetLastError).

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#endif

namespace tankduel {

#ifdef _WIN32
// Windows 10's TCP options that mingw-w64's headers lack; an older system
// refuses them, and the connection keeps the system's defaults.
#ifndef TCP_KEEPIDLE
#define TCP_KEEPIDLE 3
#define TCP_KEEPCNT 16
#define TCP_KEEPINTVL 17
#endif
#ifndef TCP_MAXRT
#define TCP_MAXRT 5
#endif
using sa_family_t = ADDRESS_FAMILY;
inline constexpr int SHUT_WR = SD_SEND;
inline constexpr int SHUT_RDWR = SD_BOTH;
#endif

// Error numbers that callers tell apart, as the system gives them.
#ifdef _WIN32
inline constexpr int kErrorRefused = WSAECONNREFUSED;
inline constexpr int kErrorTimedOut = WSAETIMEDOUT;
inline constexpr int kErrorReset = WSAECONNRESET;
inline constexpr int kErrorClosed = WSAESHUTDOWN; // sending after the end
inline constexpr int kErrorNoAddress = WSAEADDRNOTAVAIL;
inline constexpr int kErrorConnecting = WSAEWOULDBLOCK; // a non-blocking connect under way
inline constexpr int kErrorSendTimedOut = WSAETIMEDOUT; // SO_SNDTIMEO ran out
inline constexpr int kNoSigPipe = 0;
#else
inline constexpr int kErrorRefused = ECONNREFUSED;
inline constexpr int kErrorTimedOut = ETIMEDOUT;
inline constexpr int kErrorReset = ECONNRESET;
inline constexpr int kErrorClosed = EPIPE;
inline constexpr int kErrorNoAddress = EADDRNOTAVAIL;
inline constexpr int kErrorConnecting = EINPROGRESS;
inline constexpr int kErrorSendTimedOut = EAGAIN;
inline constexpr int kNoSigPipe = MSG_NOSIGNAL;
#endif

// A poll entry for the socket (or, on POSIX, any descriptor).
inline pollfd pollEntry(int fd, short events) {
    pollfd entry{};
#ifdef _WIN32
    entry.fd = static_cast<SOCKET>(static_cast<std::intptr_t>(fd));
#else
    entry.fd = fd;
#endif
    entry.events = events;
    return entry;
}

// The error of the socket call that failed last on this thread.
int lastSocketError() noexcept;
// The error says a non-blocking call would have waited.
bool wouldBlock(int error) noexcept;
// The error says a signal interrupted the call (POSIX only).
bool interrupted(int error) noexcept;
// The system's words for the error.
std::string socketErrorText(int error);

// A stream socket, not inherited by child processes; -1 on failure.
int openStreamSocket(int family) noexcept;
// Releases the descriptor (close, closesocket).
void releaseSocket(int fd) noexcept;
// Accepts one connection, not inherited, non-blocking when asked; -1 on failure.
int acceptConnection(int listenFd, sockaddr_storage* peer, bool nonBlocking) noexcept;
// Receives what has arrived, without waiting and without changing the socket's mode.
ssize_t receiveNow(int fd, char* into, std::size_t room) noexcept;
// The same, leaving it to be received (MSG_PEEK).
ssize_t peekNow(int fd, char* into, std::size_t room) noexcept;
// Makes the socket blocking (or not); false, with the error set, when it failed.
bool setBlocking(int fd, bool blocking) noexcept;
// A blocking send on the socket returns after this long without room.
void setSendTimeout(int fd, std::chrono::milliseconds timeout) noexcept;
// The error a non-blocking connect ended with, 0 when it connected.
int connectResult(int fd) noexcept;
// Sends what fits now; never raises SIGPIPE.
ssize_t sendNow(int fd, const char* bytes, std::size_t size) noexcept;
// Waits for the entries' events, without a limit when `timeout` is empty;
// the number of ready entries, 0 at the timeout, -1 on failure.
int pollSockets(pollfd* fds, std::size_t count, std::optional<std::chrono::nanoseconds> timeout) noexcept;

} // namespace tankduel
