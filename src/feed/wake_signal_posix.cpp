/*
 * A Linux eventfd serves as the wake-up: each raise adds one to its counter, and because nothing
 * reads it, the descriptor stays readable.
 */
#include "src/feed/wake_signal.h"

#include <cerrno>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace tankduel {

WakeSignal::WakeSignal() noexcept : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (fd_ < 0)
        error_ = errno;
}

WakeSignal::~WakeSignal() {
    if (fd_ >= 0)
        ::close(fd_);
}

void WakeSignal::raise() noexcept {
    const std::uint64_t one = 1;
    // A write interrupted by a signal is retried; any other failure is left alone.
    while (fd_ >= 0 && ::write(fd_, &one, sizeof one) < 0 && errno == EINTR) {}
}

} // namespace tankduel
