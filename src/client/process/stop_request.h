#pragma once
// A request to stop early, set from a signal handler (Ctrl-C) and polled by
// the modes that run for a while: demo, replay and idle stop at their next
// check and close their connections in order; listen waits for it.

#include <atomic>
#include <csignal>

namespace tankduel {

// Lock-free, so setting it is safe inside a signal handler.
inline std::atomic<bool> stopRequested{false};

// SIGINT and SIGTERM set stopRequested instead of ending the process.
void stopOnInterrupt();

// Holds SIGINT and SIGTERM back from the calling thread, and from every
// thread it starts, while it lives, so that wait() alone takes them in.
// Make it before starting the threads.
class HeldStopSignals {
public:
    HeldStopSignals();
    ~HeldStopSignals(); // the thread's signal mask as it was
    HeldStopSignals(const HeldStopSignals&) = delete;
    HeldStopSignals& operator=(const HeldStopSignals&) = delete;

    // Returns once stopRequested is set (by SIGINT or SIGTERM, with the
    // handlers of stopOnInterrupt).
    void wait();

private:
    sigset_t previous_;
};

} // namespace tankduel
