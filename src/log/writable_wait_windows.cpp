#include "src/log/writable_wait.h"

namespace tankduel {

// Windows cannot poll a console or a pipe for room: a line is written when
// asked, and only giving up stops the writing.
WritableWait::WritableWait(int fd) : fd_(fd) {}

WritableWait::~WritableWait() = default;

bool WritableWait::wait() {
    if (!giveUp_.valid() || fd_ < 0)
        return false;
    pollfd given = giveUp_.entry();
    return pollSockets(&given, 1, std::chrono::nanoseconds(0)) == 0;
}

void WritableWait::giveUp() {
    giveUp_.raise();
}

} // namespace tankduel
