// TANKDUEL_WATCH_PORT: plain decimal digits from 1 to 65535 name the port;
// unset, empty or 0 is off without a word; anything else is off with one
// line that names the value.

#include "src/watch/watch_port.h"

#include <gtest/gtest.h>

namespace tankduel {
namespace {

TEST(WatchPort, DigitsNameThePortAndAnythingElseIsOff) {
    struct Case {
        const char* value; // null: unset
        std::uint16_t port;
        bool complains;
    };
    const Case cases[] = {
        {nullptr, 0, false},    {"", 0, false},
        {"0", 0, false},        {"00", 0, false},
        {"1", 1, false},        {"1235", 1235, false},
        {"01235", 1235, false}, {"65535", 65535, false},
        {"65536", 0, true},     {"99999999999999999999999", 0, true}, // far past any integer
        {"-1", 0, true},        {"+1235", 0, true},
        {" 1235", 0, true},     {"1235 ", 0, true},
        {"1235\n", 0, true},    {"12a5", 0, true},
        {"0x4d3", 0, true},     {"1e3", 0, true},
        {"1235.0", 0, true},    {"on", 0, true},
        {"\xD9\xA1", 0, true}, // an Arabic-Indic one: a digit, but not a plain one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        const WatchPortSetting setting = readWatchPort(c.value);
        EXPECT_EQ(setting.port, c.port);
        EXPECT_EQ(!setting.complaint.empty(), c.complains) << setting.complaint;
    }
}

TEST(WatchPort, TheComplaintNamesTheValueAsItCame) {
    EXPECT_EQ(readWatchPort("65536").complaint,
              "tankduel-server: watch stream off: TANKDUEL_WATCH_PORT='65536' is not a port (1 to 65535)");
    // Bytes that would break the line are written as escapes.
    EXPECT_EQ(readWatchPort("12\n\x01").complaint,
              "tankduel-server: watch stream off: TANKDUEL_WATCH_PORT='12\\x0A\\x01' is not a port (1 to 65535)");
}

} // namespace
} // namespace tankduel
