#pragma once
// TANKDUEL_WATCH_PORT, the server's one setting of its own: the port of the
// watch stream, or off. Pure: it reads only the value it is given.

#include <cstdint>
#include <string>

namespace tankduel {

inline constexpr const char* kWatchPortVariable = "TANKDUEL_WATCH_PORT";

struct WatchPortSetting {
    std::uint16_t port = 0; // 0: off
    // Not empty when the value named no port: the one line that says so,
    // without its line end.
    std::string complaint;
};

// `value` is the variable's value, null when it is unset. Plain decimal
// digits from 1 to 65535 name the port; unset, empty or 0 is off without a
// word; anything else (signs, spaces, letters, a larger number) is off with
// a complaint that names the value.
WatchPortSetting readWatchPort(const char* value);

} // namespace tankduel
