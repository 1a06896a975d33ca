#include "src/log/writable_wait.h"

#include <cerrno>
#include <poll.h>

namespace tankduel {

WritableWait::WritableWait(int fd) : fd_(fd) {}

WritableWait::~WritableWait() = default;

bool WritableWait::wait() {
    if (!giveUp_.valid())
        return false;
    pollfd fds[] = {{fd_, POLLOUT, 0}, giveUp_.entry()};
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
    giveUp_.raise();
}

} // namespace tankduel
