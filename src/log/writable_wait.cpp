#include "src/log/writable_wait.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace tankduel {

WritableWait::WritableWait(int fd) : fd_(fd), giveUpFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WritableWait::~WritableWait() {
    if (giveUpFd_ >= 0)
        ::close(giveUpFd_);
}

bool WritableWait::wait() {
    if (giveUpFd_ < 0)
        return false;
    pollfd fds[] = {{fd_, POLLOUT, 0}, {giveUpFd_, POLLIN, 0}};
    for (;;) {
        const int n = ::poll(fds, 2, -1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || fds[1].revents != 0)
            return false;
        // POLLERR: a pipe without reader; POLLNVAL: not open; POLLHUP: a
        // terminal hung up. Writing would fail, or raise SIGPIPE.
        if (fds[0].revents & (POLLERR | POLLNVAL | POLLHUP))
            return false;
        if (fds[0].revents & POLLOUT)
            return true;
    }
}

void WritableWait::giveUp() {
    const std::uint64_t one = 1;
    while (giveUpFd_ >= 0 && ::write(giveUpFd_, &one, sizeof one) < 0 && errno == EINTR) {}
}

} // namespace tankduel
