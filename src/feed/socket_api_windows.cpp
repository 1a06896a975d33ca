/*
 * The Winsock side of socket_api.h: SOCKET handles pass through as ints by handleOf and
 * descriptorOf, and errors come from WSAGetLastError. A static object starts Winsock before main.
 * Winsock has no per-call non-blocking flag, so receives first poll with a zero timeout and report
 * WSAEWOULDBLOCK when nothing is ready. Accept sets the connection's mode afterwards with
 * ioctlsocket.
 */
#include "src/feed/socket_api.h"

#include <cstdint>
#include <windows.h>

namespace tankduel {

namespace {

// Winsock is started once, before main; it stays up until the process ends.
struct WinsockStart {
    WinsockStart() {
        WSADATA data;
        // Asks for Winsock version 2.2.
        WSAStartup(MAKEWORD(2, 2), &data);
    }
} winsockStart;

SOCKET handleOf(int fd) {
    // Going through intptr_t sign-extends, so -1 becomes the all-ones INVALID_SOCKET.
    return static_cast<SOCKET>(static_cast<std::intptr_t>(fd));
}

int descriptorOf(SOCKET socket) {
    // INVALID_SOCKET becomes -1, so callers test fd < 0 on both systems.
    return socket == INVALID_SOCKET ? -1 : static_cast<int>(socket);
}

} // namespace

int lastSocketError() noexcept {
    return WSAGetLastError();
}

bool wouldBlock(int error) noexcept {
    return error == WSAEWOULDBLOCK;
}

bool interrupted(int error) noexcept {
    return error == WSAEINTR;
}

std::string socketErrorText(int error) {
    char* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through the pointer passed as the buffer, which is why LocalFree follows.
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, DWORD(error), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // When the system has no words for the error, the text names the number, for example "Error
    // 12345".
    std::string words = length > 0 ? std::string(text, length) : "Error " + std::to_string(error);
    LocalFree(text);
    // System messages end with a line break, which is trimmed off.
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r'))
        words.pop_back();
    return words;
}

int openStreamSocket(int family) noexcept {
    return descriptorOf(
        WSASocketW(family, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT | WSA_FLAG_OVERLAPPED));
}

void releaseSocket(int fd) noexcept {
    ::closesocket(handleOf(fd));
}

int acceptConnection(int listenFd, sockaddr_storage* peer, bool nonBlocking) noexcept {
    int length = sizeof *peer;
    // An accepted socket takes the listening socket's mode and inheritance.
    const int fd = descriptorOf(
        ::accept(handleOf(listenFd), reinterpret_cast<sockaddr*>(peer), peer != nullptr ? &length : nullptr));
    u_long mode = nonBlocking ? 1 : 0;
    if (fd >= 0 && ::ioctlsocket(handleOf(fd), FIONBIO, &mode) != 0) {
        // The error is saved before closesocket can overwrite it, then restored so lastSocketError
        // reports the ioctlsocket failure.
        const int error = WSAGetLastError();
        ::closesocket(handleOf(fd));
        WSASetLastError(error);
        return -1;
    }
    return fd;
}

namespace {
// No MSG_DONTWAIT: a receive that would wait is not made.
ssize_t receiveIfReady(int fd, char* into, std::size_t room, int flags) noexcept {
    WSAPOLLFD ready{handleOf(fd), POLLRDNORM, 0};
    // A zero timeout makes the poll return at once.
    const int n = ::WSAPoll(&ready, 1, 0);
    if (n == 0) {
        // Reported as WSAEWOULDBLOCK so that wouldBlock treats it like POSIX's EAGAIN.
        WSASetLastError(WSAEWOULDBLOCK);
        return -1;
    }
    if (n < 0)
        return -1;
    // recv takes its length as an int.
    return ::recv(handleOf(fd), into, int(room), flags);
}
} // namespace

ssize_t receiveNow(int fd, char* into, std::size_t room) noexcept {
    return receiveIfReady(fd, into, room, 0);
}

ssize_t peekNow(int fd, char* into, std::size_t room) noexcept {
    return receiveIfReady(fd, into, room, MSG_PEEK);
}

bool setBlocking(int fd, bool blocking) noexcept {
    u_long mode = blocking ? 0 : 1;
    return ::ioctlsocket(handleOf(fd), FIONBIO, &mode) == 0;
}

void setSendTimeout(int fd, std::chrono::milliseconds timeout) noexcept {
    // On Winsock, SO_SNDTIMEO takes a DWORD of milliseconds, not a timeval.
    const DWORD milliseconds = DWORD(timeout.count());
    ::setsockopt(handleOf(fd), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&milliseconds),
                 sizeof milliseconds);
}

int connectResult(int fd) noexcept {
    int error = 0;
    int length = sizeof error;
    return ::getsockopt(handleOf(fd), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0
               ? WSAGetLastError()
               : error;
}

ssize_t sendNow(int fd, const char* bytes, std::size_t size) noexcept {
    // Windows has no SIGPIPE, so send needs no flag to suppress it.
    return ::send(handleOf(fd), bytes, int(size), 0);
}

int pollSockets(pollfd* fds, std::size_t count, std::optional<std::chrono::nanoseconds> timeout) noexcept {
    int milliseconds = -1;
    if (timeout) // rounded up: a wait never ends before its time
        milliseconds = int(std::chrono::ceil<std::chrono::milliseconds>(*timeout).count());
    return ::WSAPoll(fds, ULONG(count), milliseconds);
}

} // namespace tankduel
