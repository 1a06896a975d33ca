#include "src/feed/socket_io.h"

#include <cstdint>
#include <windows.h>

namespace tankduel {

namespace {

SOCKET handleOf(int fd) {
    return static_cast<SOCKET>(static_cast<std::intptr_t>(fd));
}

} // namespace

bool setNonBlocking(int fd) noexcept {
    u_long on = 1;
    return ::ioctlsocket(handleOf(fd), FIONBIO, &on) == 0;
}

bool allowQuickRebind(int fd) noexcept {
    // Windows rebinds over TIME_WAIT by itself, and its SO_REUSEADDR would
    // let a second copy take the port: this keeps every other socket off it.
    const int on = 1;
    return setsockopt(handleOf(fd), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on), sizeof on) ==
           0;
}

AcceptFailure classifyAcceptError(int error) noexcept {
    switch (error) {
    case WSAEINTR:
    case WSAECONNABORTED:
    case WSAECONNRESET: // reset while in the queue
    case WSAENETDOWN:
    case WSAEHOSTUNREACH:
    case WSAENETUNREACH:
        return AcceptFailure::RetryNow;
    default: // WSAEMFILE, WSAENOBUFS and the unexpected
        return AcceptFailure::BackOff;
    }
}

void shutdownSocket(int fd) {
    // A shutdown alone does not end a receive that already waits: cancelling
    // the socket's pending calls does, and later receives fail at once.
    ::shutdown(handleOf(fd), SD_BOTH);
    ::CancelIoEx(reinterpret_cast<HANDLE>(handleOf(fd)), nullptr);
}

void closeSocket(int fd) {
    ::shutdown(handleOf(fd), SD_SEND);
    ::closesocket(handleOf(fd));
}

void raiseOpenFileLimit() {
    // Windows sets no per-process limit on sockets.
}

} // namespace tankduel
