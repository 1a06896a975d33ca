#include "src/feed/socket_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tankduel {

bool setNonBlocking(int fd) noexcept {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool allowQuickRebind(int fd) noexcept {
    // Linux still refuses the port while another socket listens on it, so a
    // second copy fails as it should.
    const int on = 1;
    return setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0;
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
