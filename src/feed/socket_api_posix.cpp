/*
 * The POSIX side of socket_api.h: each call maps onto one system call. SOCK_CLOEXEC keeps
 * descriptors from child processes, and MSG_DONTWAIT makes single calls non-blocking without
 * touching the socket's mode. Failures leave their error in errno, which lastSocketError returns.
 */
#include "src/feed/socket_api.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tankduel {

int lastSocketError() noexcept {
    return errno;
}

bool wouldBlock(int error) noexcept {
    // EAGAIN and EWOULDBLOCK may be distinct values on some systems, so both are checked.
    return error == EAGAIN || error == EWOULDBLOCK;
}

bool interrupted(int error) noexcept {
    return error == EINTR;
}

std::string socketErrorText(int error) {
    return std::strerror(error);
}

int openStreamSocket(int family) noexcept {
    return ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

void releaseSocket(int fd) noexcept {
    ::close(fd);
}

int acceptConnection(int listenFd, sockaddr_storage* peer, bool nonBlocking) noexcept {
    socklen_t length = sizeof *peer;
    // With no peer, no length is passed either, so accept4 writes no address.
    return ::accept4(listenFd, reinterpret_cast<sockaddr*>(peer), peer != nullptr ? &length : nullptr,
                     SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0));
}

ssize_t receiveNow(int fd, char* into, std::size_t room) noexcept {
    return ::recv(fd, into, room, MSG_DONTWAIT);
}

ssize_t peekNow(int fd, char* into, std::size_t room) noexcept {
    return ::recv(fd, into, room, MSG_DONTWAIT | MSG_PEEK);
}

bool setBlocking(int fd, bool blocking) noexcept {
    const int flags = ::fcntl(fd, F_GETFL);
    // The flags are read first so that only O_NONBLOCK changes; if either fcntl fails, errno holds
    // its error.
    return flags >= 0 && ::fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
}

void setSendTimeout(int fd, std::chrono::milliseconds timeout) noexcept {
    // For example, 1500 ms becomes 1 s and 500000 µs.
    const timeval wake{time_t(timeout.count() / 1000), suseconds_t(timeout.count() % 1000 * 1000)};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wake, sizeof wake);
}

int connectResult(int fd) noexcept {
    int error = 0;
    socklen_t length = sizeof error;
    // A failing getsockopt reports its own errno; otherwise the socket's pending error is given,
    // and reading SO_ERROR clears it.
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 ? errno : error;
}

ssize_t sendNow(int fd, const char* bytes, std::size_t size) noexcept {
    return ::send(fd, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
}

int pollSockets(pollfd* fds, std::size_t count, std::optional<std::chrono::nanoseconds> timeout) noexcept {
    timespec wait{};
    if (timeout) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*timeout);
        wait.tv_sec = seconds.count();
        // For example, 2.5 s gives tv_sec 2 and tv_nsec 500000000.
        wait.tv_nsec = (*timeout - seconds).count();
    }
    // ppoll takes nanoseconds, so nothing is rounded. A null timeout waits without limit, and a
    // null signal mask leaves the thread's mask unchanged.
    return ::ppoll(fds, count, timeout ? &wait : nullptr, nullptr);
}

} // namespace tankduel
