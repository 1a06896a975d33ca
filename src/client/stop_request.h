#pragma once
// A request to stop early, set from a signal handler (Ctrl-C) and polled by
// the modes that run for a while: demo, replay and idle stop at their next
// check and close their connections in order.

#include <atomic>

namespace tankduel {

// Lock-free, so setting it is safe inside a signal handler.
inline std::atomic<bool> stopRequested{false};

// SIGINT and SIGTERM set stopRequested instead of ending the process.
void stopOnInterrupt();

} // namespace tankduel
