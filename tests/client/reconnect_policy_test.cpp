// The reconnect policy's status, in both voices, as the windows and watch
// --print go through attempts, connections and their ends: each change said
// once, and the reason of the last failure kept in view while retrying.

#include "src/client/net/reconnect_policy.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <netdb.h>
#include <string>
#include <vector>

namespace tankduel {
namespace {

using Link = ReconnectPolicy::Link;
using Voice = ReconnectPolicy::Voice;
using Reason = ConnectionFailure::Reason;

// The four things a connection loop reports to the policy. The test maps each to one call: Attempt
// to attemptStarted, Connected to connected, StreamStarted to streamStarted, and Ended to ended
// with the step's failure.
enum class Event { Attempt, Connected, StreamStarted, Ended };

// One report and the status expected after it. A null status means the call must return false and
// leave the text as it was; a non-null one means it must return true and give exactly that text.
struct Step {
    Event event;
    // Read only by Ended; the other events carry an empty failure.
    ConnectionFailure failure; // for Ended
    const char* status;        // after the step; nullptr: unchanged
};

// One scenario: the policy's constructor arguments, the answer to whether the host is here, the
// status before any step, and the steps in their order.
struct Case {
    const char* name;
    Link link;
    Voice voice;
    std::string host;
    std::uint16_t port;
    bool here; // the host is this computer
    // Empty in the terminal voice, where nothing is said before the first change.
    const char* initial;
    std::vector<Step> steps;
};

// Only the refusal carries the system's text. Closed and full carry an empty one, so their wording
// comes from the reason alone.
const ConnectionFailure kRefused{Reason::Refused, "Connection refused"};
const ConnectionFailure kClosed{Reason::ClosedByServer, {}};
const ConnectionFailure kFull{Reason::Full, {}};

std::vector<Case> cases() {
    // The window voice prefixes the watch link with "Watch stream: " and ends with "Trying again
    // every second."; the terminal voice starts with "watch: ", ends with "; trying again every
    // second", and words failures before a connection in the system's words.
    return {
        {"play's connection on this computer",
         Link::GamePort,
         Voice::Window,
         "127.0.0.1",
         1234,
         true,
         "Not connected yet: about to connect to 127.0.0.1:1234",
         {
             {Event::Attempt, {}, "Connecting to 127.0.0.1:1234..."},
             {Event::Ended, kRefused,
              "Not connected to 127.0.0.1:1234: refused; start tankduel-server on this computer. "
              "Trying again every second."},
             {Event::Attempt, {}, nullptr},
             {Event::Ended, kRefused, nullptr},
             {Event::Attempt, {}, nullptr},
             {Event::Connected, {}, "Connected to 127.0.0.1:1234"},
             {Event::Ended, kClosed,
              "Not connected to 127.0.0.1:1234: closed by the server. Trying again every second."},
             {Event::Attempt, {}, nullptr},
             {Event::Ended,
              {Reason::TimedOut, {}},
              "Not connected to 127.0.0.1:1234: timed out. Trying again every second."},
             {Event::Ended, {Reason::Other, {}}, "Not connected to 127.0.0.1:1234: closed. Trying again every second."},
         }},
        {"play's connection elsewhere: no hint",
         Link::GamePort,
         Voice::Window,
         "192.0.2.7",
         1234,
         false,
         "Not connected yet: about to connect to 192.0.2.7:1234",
         {
             {Event::Attempt, {}, "Connecting to 192.0.2.7:1234..."},
             {Event::Ended, kRefused, "Not connected to 192.0.2.7:1234: refused. Trying again every second."},
             {Event::Ended,
              {Reason::HostNotFound, "Host not found"},
              "Not connected to 192.0.2.7:1234: host not found. Trying again every second."},
         }},
        {"the watch stream in a window",
         Link::WatchStream,
         Voice::Window,
         "localhost",
         1235,
         true,
         "Watch stream: Not connected yet: about to connect to localhost:1235",
         {
             {Event::Attempt, {}, "Watch stream: Connecting to localhost:1235..."},
             {Event::Ended, kRefused,
              "Watch stream: Not connected to localhost:1235: refused; start tankduel-server with "
              "TANKDUEL_WATCH_PORT=1235 on this computer. Trying again every second."},
             {Event::Connected, {}, "Watch stream: Connected to localhost:1235"},
             {Event::Ended,
              {Reason::Malformed, "line 1: 'x': not 10, 11, 20, 21 or s"},
              "Watch stream: Not connected to localhost:1235: malformed stream, line 1: 'x': not 10, 11, 20, 21 or s. "
              "Trying again every second."},
         }},
        {"watch --print: attempts in the system's words, ends in the policy's",
         Link::WatchStream,
         Voice::Terminal,
         "localhost",
         1235,
         true,
         "",
         {
             {Event::Attempt, {}, nullptr},
             {Event::Ended, failureOfError(ECONNREFUSED),
              "watch: cannot connect to localhost:1235: Connection refused; trying again every second"},
             {Event::Attempt, {}, nullptr},
             {Event::Ended, failureOfError(ECONNREFUSED), nullptr},
             {Event::Ended, failureOfLookup(EAI_NONAME),
              "watch: cannot resolve localhost: Name or service not known; trying again every second"},
             {Event::Connected, {}, "watch: connected to localhost:1235"},
             {Event::Ended, kClosed,
              "watch: not connected to localhost:1235: closed by the server; trying again every second"},
             {Event::Connected, {}, "watch: connected to localhost:1235"},
             {Event::Ended,
              {Reason::Malformed, "line 2: 's 1': not s RED BLUE"},
              "watch: not connected to localhost:1235: malformed stream, line 2: 's 1': not s RED BLUE; trying again "
              "every second"},
             {Event::Connected, {}, "watch: connected to localhost:1235"},
             {Event::Ended,
              {Reason::Other, "Connection reset by peer"},
              "watch: not connected to localhost:1235: Connection reset by peer; trying again every second"},
         }},
        // Each attempt is accepted and then told `full`: it says so once,
        // not "connected" in between, until a stream starts.
        {"watch --print while every place is taken",
         Link::WatchStream,
         Voice::Terminal,
         "localhost",
         1235,
         true,
         "",
         {
             {Event::Attempt, {}, nullptr},
             {Event::Connected, {}, "watch: connected to localhost:1235"},
             {Event::StreamStarted, {}, nullptr},
             {Event::Ended, kFull,
              "watch: not connected to localhost:1235: all 64 watch places are taken; trying again every second"},
             {Event::Attempt, {}, nullptr},
             {Event::Connected, {}, nullptr},
             {Event::Ended, kFull, nullptr},
             {Event::Connected, {}, nullptr},
             {Event::StreamStarted, {}, "watch: connected to localhost:1235"},
             {Event::Ended, kFull,
              "watch: not connected to localhost:1235: all 64 watch places are taken; trying again every second"},
             {Event::Ended, failureOfError(ECONNREFUSED),
              "watch: cannot connect to localhost:1235: Connection refused; trying again every second"},
             {Event::Connected, {}, "watch: connected to localhost:1235"},
         }},
        {"the watch stream in a window while every place is taken",
         Link::WatchStream,
         Voice::Window,
         "localhost",
         1235,
         true,
         "Watch stream: Not connected yet: about to connect to localhost:1235",
         {
             {Event::Connected, {}, "Watch stream: Connected to localhost:1235"},
             {Event::Ended, kFull,
              "Watch stream: Not connected to localhost:1235: all 64 watch places are taken. Trying again every "
              "second."},
             {Event::Connected, {}, nullptr},
             {Event::StreamStarted, {}, "Watch stream: Connected to localhost:1235"},
         }},
    };
}

// Drives each case from a fresh policy through its steps. After each step it checks that the
// status changed exactly when the call said so, and at the end it checks the attempt count.
TEST(ReconnectPolicy, SaysEachChangeOnceInItsVoice) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        ReconnectPolicy policy(c.host, c.port, c.link, c.voice);
        // Must come before any refusal, since the refusal's text is fixed at the time of ended().
        policy.setHostIsHere([&c] { return c.here; });
        EXPECT_EQ(policy.status(), c.initial);
        int attempts = 0, step = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(::testing::Message() << "step " << ++step);
            // Kept so that a null expected status can be checked as unchanged against the text
            // before the call.
            const std::string before = policy.status();
            bool changed = false;
            switch (s.event) {
            case Event::Attempt:
                changed = policy.attemptStarted();
                // attempts() must equal the number of attemptStarted calls alone; connects and
                // ends do not count. In the first case four Attempt steps among ten give 4, and
                // the full case's two Attempts give 2.
                ++attempts;
                break;
            case Event::Connected:
                changed = policy.connected();
                // Counts as connected even when the status stays. In the full cases, connected()
                // returns false after a full and the policy still reports being connected.
                EXPECT_TRUE(policy.isConnected());
                break;
            case Event::StreamStarted:
                changed = policy.streamStarted();
                break;
            case Event::Ended:
                changed = policy.ended(s.failure);
                // Any end, whatever its reason, leaves the policy not connected.
                EXPECT_FALSE(policy.isConnected());
                break;
            }
            EXPECT_EQ(policy.status(), s.status ? std::string(s.status) : before);
            // The return value is how callers learn there is something new to show. A repeated
            // refusal, a repeated full, or a connect between two fulls returns false.
            EXPECT_EQ(changed, s.status != nullptr);
        }
        EXPECT_EQ(policy.attempts(), attempts);
    }
}

// With no setHostIsHere call, a refusal gets the same text as for a host elsewhere, even for
// localhost.
TEST(ReconnectPolicy, WithoutAnAnswerToWhereTheHostIsNoRefusalGetsTheHint) {
    ReconnectPolicy policy("localhost", 1234, Link::GamePort, Voice::Window);
    policy.ended(kRefused);
    EXPECT_EQ(policy.status(), "Not connected to localhost:1234: refused. Trying again every second.");
}

} // namespace
} // namespace tankduel
