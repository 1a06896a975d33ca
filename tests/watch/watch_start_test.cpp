// How the server's start-up turns the stream on: nothing at all unless
// TANKDUEL_WATCH_PORT names a port; one line on stderr for a value that
// names none and for a port that cannot be had, and the server goes on.

#include "src/watch/watch_start.h"
#include "tests/support/watch_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sstream>
#include <unistd.h>

namespace tankduel::testing {
namespace {

TEST(WatchStart, UnsetEmptyOrZeroMakesNothingAndSaysNothing) {
    SceneModel scene;
    for (const char* value : {static_cast<const char*>(nullptr), "", "0"}) {
        std::ostringstream err;
        EXPECT_EQ(startWatchStream(scene, value, err), nullptr);
        EXPECT_EQ(err.str(), "");
    }
}

TEST(WatchStart, AValueThatNamesNoPortIsOneLine) {
    SceneModel scene;
    std::ostringstream err;
    EXPECT_EQ(startWatchStream(scene, "12x", err), nullptr);
    EXPECT_EQ(err.str(), "tankduel-server: watch stream off: TANKDUEL_WATCH_PORT='12x' is not a port (1 to 65535)\n");
}

TEST(WatchStart, APortThatCannotBeHadIsOneLineAndTheStreamStaysOff) {
    // A port another program listens on.
    const int occupant = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(occupant, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(::listen(occupant, 1), 0);
    ASSERT_EQ(::getsockname(occupant, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const std::string port = std::to_string(ntohs(address.sin_port));

    SceneModel scene;
    std::ostringstream err;
    EXPECT_EQ(startWatchStream(scene, port.c_str(), err), nullptr);
    EXPECT_EQ(err.str(), "tankduel-server: watch stream off: port " + port + ": Address already in use\n");
    ::close(occupant);
}

TEST(WatchStart, APortStartsTheStream) {
    SceneModel scene;
    std::ostringstream err;
    // A free port: one an ephemeral stream had.
    std::uint16_t port;
    {
        WatchStream probe(scene, 0);
        port = probe.port();
    }
    const std::unique_ptr<WatchStream> stream = startWatchStream(scene, std::to_string(port).c_str(), err);
    ASSERT_NE(stream, nullptr) << err.str();
    EXPECT_EQ(err.str(), "");
    WatchClient client(port, AF_INET6);
    EXPECT_EQ(client.nextBlock(), "108 128;0\n20280 128;0\ns 0 0\n\n");
}

} // namespace
} // namespace tankduel::testing
