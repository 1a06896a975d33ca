#include "src/client/process/stop_request.h"

#include <pthread.h>

namespace tankduel {

static_assert(std::atomic<bool>::is_always_lock_free);

namespace {
extern "C" void requestStop(int) {
    stopRequested.store(true);
}

sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}
} // namespace

void stopOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocked poll or send returns, and the loop sees the flag.
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

HeldStopSignals::HeldStopSignals() {
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, &previous_);
}

HeldStopSignals::~HeldStopSignals() {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void HeldStopSignals::wait() {
    // Checking the flag and waiting cannot miss a signal: it stays pending
    // until sigsuspend lets it in.
    sigset_t open = previous_;
    sigdelset(&open, SIGINT);
    sigdelset(&open, SIGTERM);
    while (!stopRequested)
        sigsuspend(&open);
}

} // namespace tankduel
