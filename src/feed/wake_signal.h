#pragma once
// A wake-up that a poll loop waits on beside its sockets: once raised, it
// stays readable, so a wait that starts after the raise ends at once too.
// An eventfd on Linux; on Windows, whose poll takes sockets only, a UDP
// socket on the loopback address that has sent itself a datagram.

#include "src/feed/socket_api.h"

namespace tankduel {

class WakeSignal {
public:
    // Check valid(): without it, raise() does nothing and nothing wakes.
    WakeSignal() noexcept;
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    bool valid() const { return fd_ >= 0; }
    // The system's error when it could not be made.
    int error() const { return error_; }
    // Any thread, any number of times.
    void raise() noexcept;
    // Its entry for pollSockets(): readable once raised.
    pollfd entry() const { return pollEntry(fd_, POLLIN); }

private:
    int fd_ = -1;
    int error_ = 0;
};

} // namespace tankduel
