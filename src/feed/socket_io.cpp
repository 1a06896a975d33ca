#include "src/feed/socket_io.h"

#include "src/feed/errors.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace tankduel {

namespace {

bool setOption(int fd, int level, int name, int value) {
    return setsockopt(fd, level, name, &value, sizeof value) == 0;
}

} // namespace

void throwSocketError(int error) {
    throw ESocketError("Socket Error # " + std::to_string(error) + "\n" + std::strerror(error));
}

bool setNonBlocking(int fd) noexcept {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool systemSupportsIpv6() {
    int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

BoundSocket tryBoundSocket(int family, std::uint16_t port) noexcept {
    BoundSocket bound;
    int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        bound.error = errno;
        return bound;
    }
    // Lets a restart bind at once while the previous run's closed connections
    // wait in TIME_WAIT; Linux still refuses the port while another socket
    // listens on it, so a second copy fails as it should.
    bool ready = setOption(fd, SOL_SOCKET, SO_REUSEADDR, 1);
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
        bound.error = errno;
        bound.bindFailed = ready;
        ::close(fd);
        return bound;
    }
    bound.fd = fd;
    return bound;
}

int makeBoundSocket(int family, std::uint16_t port) {
    const BoundSocket bound = tryBoundSocket(family, port);
    if (bound.bindFailed)
        throw ECouldNotBindSocket("Could not bind socket. Address and port are already in use.");
    if (bound.fd < 0)
        throwSocketError(bound.error);
    return bound.fd;
}

AcceptFailure classifyAcceptError(int error) noexcept {
    switch (error) {
    case EINTR:
    case ECONNABORTED:
    case EPROTO:
    case EPERM: // refused by a firewall rule
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
        return AcceptFailure::RetryNow;
    default: // EMFILE, ENFILE, ENOBUFS, ENOMEM and the unexpected
        return AcceptFailure::BackOff;
    }
}

void startListening(int fd, int backlog) {
    if (::listen(fd, backlog) != 0)
        throwSocketError(errno);
}

std::uint16_t localPort(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

void shutdownSocket(int fd) {
    ::shutdown(fd, SHUT_RDWR);
}

void closeSocket(int fd) {
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

void raiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace tankduel
