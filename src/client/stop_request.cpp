#include "src/client/stop_request.h"

#include <csignal>

namespace tankduel {

static_assert(std::atomic<bool>::is_always_lock_free);

namespace {
extern "C" void requestStop(int) {
    stopRequested.store(true);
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

} // namespace tankduel
