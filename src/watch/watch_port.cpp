/*
 * Reads the watch port from the variable's text. Plain digits up to 65535 set the port, while 0 or
 * an empty text leave it off silently. Anything else leaves it off with a complaint.
 */
#include "src/watch/watch_port.h"

#include "src/feed/line_verdict.h"

#include <string_view>

namespace tankduel {

WatchPortSetting readWatchPort(const char* value) {
    WatchPortSetting setting;
    if (value == nullptr)
        return setting;
    const std::string_view text(value);
    std::uint32_t port = 0;
    bool digits = true;
    for (char c : text) {
        if (c < '0' || c > '9') {
            digits = false;
            break;
        }
        port = port * 10 + std::uint32_t(c - '0');
        // "70000" passes 65535 at its fifth digit, so the loop stops there and the check below
        // fails.
        if (port > 65535) // stops before a long text could overflow
            break;
    }
    if (digits && port <= 65535) {
        setting.port = static_cast<std::uint16_t>(port);
        return setting;
    }
    setting.complaint = std::string("tankduel-server: watch stream off: ") + kWatchPortVariable + "=" +
                        quotedText(text) + " is not a port (1 to 65535)";
    return setting;
}

} // namespace tankduel
