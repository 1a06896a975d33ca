/*
 * Makes the TCP listening sockets and turns socket failures into the listener's exceptions, with
 * code shared by POSIX and Windows. tryBoundSocket opens a stream socket, allows a quick rebind
 * and binds it to the any-address, returning either the descriptor or the error along with whether
 * the bind was the failing step. makeBoundSocket turns that result into ECouldNotBindSocket or
 * ESocketError. startListening is then called on the bound descriptor, and localPort reads back
 * the port the system chose.
 */
#include "src/feed/socket_io.h"

#include "src/feed/errors.h"
#include "src/feed/socket_api.h"

#include <string>

namespace tankduel {

namespace {

bool setOption(int fd, int level, int name, int value) {
    // The value is passed by address and cast to const char*, which both the POSIX and the Winsock
    // setsockopt accept; true only on a zero return.
    return setsockopt(fd, level, name, reinterpret_cast<const char*>(&value), sizeof value) == 0;
}

} // namespace

void throwSocketError(int error) {
    throw ESocketError("Socket Error # " + std::to_string(error) + "\n" + socketErrorText(error));
}

bool systemSupportsIpv6() {
    // Support is judged by whether an AF_INET6 stream socket can be opened; the probe socket is
    // released at once.
    int fd = openStreamSocket(AF_INET6);
    if (fd < 0)
        return false;
    releaseSocket(fd);
    return true;
}

BoundSocket tryBoundSocket(int family, std::uint16_t port) noexcept {
    BoundSocket bound;
    int fd = openStreamSocket(family);
    if (fd < 0) {
        bound.error = lastSocketError();
        return bound;
    }
    // ready stays true only while every option succeeds; if one fails, result stays -1 and the
    // failure branch below runs without attempting a bind.
    bool ready = allowQuickRebind(fd);
    int result = -1;
    if (ready && family == AF_INET6) {
        // Each IP version gets its own socket, so both binds succeed.
        ready = setOption(fd, IPPROTO_IPV6, IPV6_V6ONLY, 1);
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_addr = in6addr_any;
        address.sin6_port = htons(port);
        if (ready)
            result = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    } else if (ready) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        address.sin_port = htons(port);
        result = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    if (result != 0) {
        bound.error = lastSocketError();
        // True only when all options were set, so the bind itself failed; for example, if
        // allowQuickRebind fails, ready is false, bindFailed is false and makeBoundSocket throws
        // ESocketError instead.
        bound.bindFailed = ready;
        releaseSocket(fd);
        return bound;
    }
    bound.fd = fd;
    return bound;
}

int makeBoundSocket(int family, std::uint16_t port) {
    const BoundSocket bound = tryBoundSocket(family, port);
    // Checked before the descriptor, because a failed bind also leaves fd at -1.
    if (bound.bindFailed)
        throw ECouldNotBindSocket("Could not bind socket. Address and port are already in use.");
    if (bound.fd < 0)
        throwSocketError(bound.error);
    return bound.fd;
}

void startListening(int fd, int backlog) {
    if (::listen(fd, backlog) != 0)
        throwSocketError(lastSocketError());
}

std::uint16_t localPort(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    // sockaddr_storage can hold either address family, so the family field decides which layout is
    // read.
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

} // namespace tankduel
