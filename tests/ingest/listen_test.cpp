// listen: a stand-in server that tells, for each line received, what check
// tells for the same bytes, and how each connection ended.

#include "src/feed/errors.h"
#include "src/feed/line_verdict.h"
#include "src/ingest/line_listener.h"
#include "tests/support/hang_guard.h"
#include "tests/support/loopback_client.h"
#include "tests/support/text_lines.h"
#include "tests/support/verdict_cases.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace tankduel {
namespace {

using testing::linesOf;
using testing::LoopbackClient;

// The client's address and port as the listener names it.
std::string peerOf(const LoopbackClient& client) {
    // The client's local address, which the server sees as its peer over loopback.
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    getsockname(client.fd(), reinterpret_cast<sockaddr*>(&address), &length);
    return peerText(peerAddressOf(address));
}

// Sends the bytes on one connection, ends the stream, waits for the server's
// close. The listener writes every line of a connection before it closes it.
void sendAndWaitForClose(const LineListener& listener, const std::string& bytes, std::string& peer,
                         int family = AF_INET) {
    LoopbackClient client(listener.port(family), family);
    ASSERT_TRUE(client.connected());
    // The peer is taken before sending, while the socket is certainly open.
    peer = peerOf(client);
    client.send(bytes);
    // End of stream tells the listener the client closed, so the connection ends as "client
    // closed".
    client.shutdownWrite();
    // After the server's close, every line of this connection has been written to the output.
    EXPECT_TRUE(client.waitForServerClose());
    EXPECT_EQ(client.sentByServer(), 0u);
}

// One listener per case, so line numbers, the scene and the scores start fresh for each.
TEST(ListenMode, GivesChecksVerdictsOnTheSameBytes) {
    for (const testing::VerdictCase& c : testing::verdictCases()) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        std::string peer;
        {
            // The case's separator is passed as if given by option.
            LineListener listener(0, {c.separator, SeparatorSource::Option, {}}, out);
            sendAndWaitForClose(listener, c.bytes, peer);
            listener.stop(); // every worker gone: the output is complete and ours to read
        }
        // The braces have already destroyed the listener, so nothing writes to out any more.
        const std::vector<std::string> lines = linesOf(out.str());
        // The first line is the listening line, which the comparison below skips.
        ASSERT_FALSE(lines.empty());
        std::vector<std::string> expected;
        for (const std::string& verdict : c.verdicts)
            expected.push_back(peer + ' ' + verdict);
        if (c.incomplete)
            expected.push_back(peer + " end: incomplete last line, never applied");
        expected.push_back(peer + ": " + c.end);
        // Skips the listening line, whose ports are not known to the case.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), expected);
    }
}

TEST(ListenMode, NamesItsPortsFirstAndKeepsOneSceneForAllConnections) {
    std::ostringstream out;
    std::string first, second, third;
    std::uint16_t port;
    bool v6;
    {
        // The symbol comes from the C locale, which the listening line names as "(from C)".
        LineListener listener(0, {u'.', SeparatorSource::Locale, "C"}, out);
        port = listener.port();
        // A zero IPv6 port means there is no IPv6 socket, so the second connection and the
        // listening text use IPv4 only.
        v6 = listener.port(AF_INET6) != 0;
        sendAndWaitForClose(listener, "2050 50;0\n1160 60;0\n", first);
        // The second connection's red shell hit makes red 2: the score from the first connection
        // carries over.
        sendAndWaitForClose(listener, "1160 60;0\n", second, v6 ? AF_INET6 : AF_INET);
        LoopbackClient open(port); // still connected when it stops
        ASSERT_TRUE(open.connected());
        third = peerOf(open);
        // A line without LF, which is reported as incomplete before the server-closing end.
        open.send("11290 14");
        // The first two connections were waited for, so a count of 1 means the third one has been
        // accepted.
        ASSERT_TRUE(testing::waitUntil([&] { return listener.connectionCount() == 1; }));
        listener.stop();
    }
    // Both families share one port, and the IPv6 part appears only when that socket exists.
    const std::string listening = "listening on 0.0.0.0:" + std::to_string(port) +
                                  (v6 ? ", [::]:" + std::to_string(port) : std::string()) +
                                  "; decimal symbol '.' (from C)";
    EXPECT_EQ(linesOf(out.str()),
              (std::vector<std::string>{listening, first + " 1: blue tank to (50, 50), angle 0",
                                        first + " 2: red shell to (60, 60), angle 0: hit, red 1",
                                        first + ": ended: client closed; 2 applied, 0 ignored, 1 hits",
                                        second + " 1: red shell to (60, 60), angle 0: hit, red 2",
                                        second + ": ended: client closed; 1 applied, 0 ignored, 1 hits",
                                        third + " end: incomplete last line, never applied",
                                        third + ": ended: server closing; 0 applied, 0 ignored, 0 hits"}));
}

TEST(ListenMode, JsonIsOneObjectALineWithItsPeer) {
    std::ostringstream out;
    std::string peer;
    std::uint16_t port;
    {
        LineListener listener(0, {u'.', SeparatorSource::Locale, "C"}, out, LineListener::Format::Json);
        port = listener.port();
        // The second line's angle 90.00009 is kept at 90 and shown as angle_read. "10" has no x
        // text, so it closes at column 3 with an empty received text.
        sendAndWaitForClose(listener, "108 60;90\n108 60;90.00009\n10\n", peer);
        listener.stop();
    }
    const std::vector<std::string> lines = linesOf(out.str());
    std::vector<nlohmann::json> got;
    for (const std::string& line : lines)
        got.push_back(nlohmann::json::parse(line));
    // Five objects: listening, three lines and the end.
    ASSERT_EQ(got.size(), 5u) << out.str();
    EXPECT_EQ(got[0]["kind"], "listening");
    EXPECT_EQ(got[0]["ipv4_port"], port);
    EXPECT_EQ(got[0]["from"], "C");
    // Each line object starts with the peer. The comparison is by value, so key order is not
    // checked here.
    const std::string p = R"({"peer":")" + peer + R"(",)";
    EXPECT_EQ(got[1],
              nlohmann::json::parse(
                  p + R"("line":1,"kind":"applied","element":"red tank","x":8,"y":60,"angle":90,"red":0,"blue":0})"));
    EXPECT_EQ(got[2], nlohmann::json::parse(p + R"("line":2,"kind":"applied","element":"red tank","x":8,"y":60,)"
                                                R"("angle":90,"angle_read":90.00009,"red":0,"blue":0})"));
    EXPECT_EQ(got[3], nlohmann::json::parse(p + R"("line":3,"kind":"closes","element":"red tank","text":"x",)"
                                                R"("received":"","cut":false,"column":3,"why":"empty"})"));
    EXPECT_EQ(got[4], nlohmann::json::parse(p + R"("kind":"end","how":"closed","line":3,"incomplete_last_line":false,)"
                                                R"("applied":2,"ignored":0,"hits":0})"));
}

TEST(ListenMode, APortInUseIsRefused) {
    std::ostringstream out;
    // first keeps its port bound for the whole test.
    LineListener first(0, {}, out);
    std::ostringstream second;
    // Binding the same port again throws ECouldNotBindSocket.
    EXPECT_THROW(LineListener(first.port(), {}, second), ECouldNotBindSocket);
    // Nothing, not even the listening line, is written when binding fails.
    EXPECT_EQ(second.str(), "");
}

} // namespace
} // namespace tankduel
