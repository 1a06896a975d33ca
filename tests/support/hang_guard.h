#pragma once
// Waiting for a state instead of for a time.
//
// A test waits until what it expects has happened (a line handled, a close
// seen, a paint done), never for a fixed time. The only clock is the hang
// guard: a wait that outlasts it ends the test with a failure instead of
// holding the whole run. It is far beyond what a quiet machine needs (the
// longest such wait, a whole flood, takes about five seconds there). Sanitizer
// builds carry no bound of their own: CTest's TIMEOUT is their hang guard.

#include <chrono>
#include <thread>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TANKDUEL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TANKDUEL_SANITIZED 1
#endif
#endif

namespace tankduel::testing {

#ifdef TANKDUEL_SANITIZED
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

// How long a wait may last before it counts as a hang.
inline constexpr std::chrono::steady_clock::duration kHangGuard =
    kSanitized ? std::chrono::steady_clock::duration::max()
               : std::chrono::steady_clock::duration(std::chrono::seconds(90));

// The moment a wait that starts now gives up.
inline std::chrono::steady_clock::time_point hangGuardFromNow() {
    if constexpr (kSanitized)
        return std::chrono::steady_clock::time_point::max();
    return std::chrono::steady_clock::now() + kHangGuard;
}

// Checks `ready` until it holds; false only when the hang guard ran out.
template <class Ready>
bool waitUntil(Ready ready, std::chrono::microseconds pause = std::chrono::microseconds(500)) {
    const auto giveUp = hangGuardFromNow();
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= giveUp)
            return ready();
        std::this_thread::sleep_for(pause);
    }
    return true;
}

} // namespace tankduel::testing
