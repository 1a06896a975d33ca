// How the listener reports each connection's end, with the counts the
// window's handler keeps: one connection per case, through real sockets.

#include "src/feed/line_verdict.h"
#include "src/ingest/connection_batch.h"
#include "tests/support/ephemeral_listener.h"
#include "tests/support/hang_guard.h"
#include "tests/support/loopback_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <vector>

using namespace tankduel;
using tankduel::testing::LoopbackClient;
using tankduel::testing::waitUntil;

namespace {

// Fixture that feeds one scene through a listener on an ephemeral port, the way the window's
// execute handler does. Each connection's end is stored as "PEER: TEXT" in ends, and its
// incomplete-last-line flag is stored at the same index in incomplete. Both vectors are guarded by
// mutex because the listener's callback fills them while the test thread reads them.
class ConnectionEndTest : public ::testing::Test {
protected:
    // The connection's client as the server names it.
    static std::string peerOf(const LoopbackClient& client) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        // getsockname gives the client's own local address and port. Over loopback, that is the
        // peer the server reports, so the expected prefix can be built without asking the server.
        getsockname(client.fd(), reinterpret_cast<sockaddr*>(&address), &length);
        return peerText(peerAddressOf(address));
    }

    // Sends the bytes, ends the stream and gives the end reported, PEER: TEXT.
    std::string endAfter(const std::string& bytes, int family = AF_INET) {
        // Each call opens a fresh connection, so line numbers and counts start again, while the
        // scene stays the fixture's.
        LoopbackClient client(listener.port(family), family);
        EXPECT_TRUE(client.connected());
        client.send(bytes);
        // Half-closing the write side gives the server end of stream, which it reports as "client
        // closed" rather than a reset.
        client.shutdownWrite();
        // Because the end is reported before the server closes its side, ends already holds this
        // connection's end once this returns, so no polling is needed.
        EXPECT_TRUE(client.waitForServerClose());
        // A feed connection only receives: the server must never write anything back.
        EXPECT_EQ(client.sentByServer(), 0u);
        // Reported before the server closes its side.
        std::lock_guard lock(mutex);
        EXPECT_EQ(ends.size(), 1u);
        // After a failed size check the vector may be empty, so back() is guarded. An empty string
        // then fails the prefix check below instead of crashing.
        const std::string reported = ends.empty() ? "" : ends.back();
        // rfind with position 0 is a starts-with test: it returns 0 only if the text begins with
        // the peer and ": ".
        EXPECT_EQ(reported.rfind(peerOf(client) + ": ", 0), 0u) << reported;
        // Cleared so the next call in a loop sees exactly its own connection's end.
        ends.clear();
        return reported.substr(reported.find(": ") + 2);
    }

    // Read under the lock so waitUntil can poll it while the listener's callback appends.
    std::size_t endCount() {
        std::lock_guard lock(mutex);
        return ends.size();
    }

    const TFormatSettings settings;
    // One scene for all connections of a test, so scores carry over from case to case.
    SceneModel scene;
    std::mutex mutex;
    std::vector<std::string> ends;
    std::vector<bool> incomplete;
    // The window's execute handler, and an owner that writes each end down.
    tankduel::testing::EphemeralListener listener{
        [this](ConnectionContext& context) { applyNextBatch(context, settings, scene); }, 0,
        [this](const ConnectionEnd& end) {
            // The callback runs on the listener's side, concurrently with the test thread's reads.
            std::lock_guard lock(mutex);
            ends.push_back(peerText(end.peer) + ": " + endText(end));
            incomplete.push_back(end.incompleteLastLine);
        }};
};

TEST_F(ConnectionEndTest, EachEndWithItsCountsAndTheFailingLine) {
    struct Case {
        const char* name;
        std::string sent;
        const char* end;
        bool incomplete = false;
    };
    const Case cases[] = {
        {"whole lines", "11290 140;0\nAB\n108 60;90\n", "ended: client closed; 2 applied, 1 ignored, 1 hits"},
        {"nothing", "", "ended: client closed; 0 applied, 0 ignored, 0 hits"},
        {"incomplete last line", "11290 140;0\r\n\n11290 14", "ended: client closed; 1 applied, 1 ignored, 1 hits",
         true},
        {"number text", "11290 140;0\n\n10+1,5 2;0\n11290 140;0\n",
         "closed at line 3: x text '+1,5' at column 5: cannot take ','; 1 applied, 1 ignored, 1 hits"},
        {"angle text after x and y", "21290 140;NaN\n",
         "closed at line 1: angle text 'NaN' at column 11: cannot take 'N'; 0 applied, 0 ignored, 0 hits"},
        {"over the limit", "108 60;90\n" + std::string(16385, '1') + "\n",
         "closed at line 2: over 16384 bytes; 1 applied, 0 ignored, 0 hits"},
        {"over the limit without an LF", "31\n" + std::string(20000, '1'),
         "closed at line 2: over 16384 bytes; 0 applied, 1 ignored, 0 hits"},
    };
    // The cases run in order on one listener and one scene, each on its own connection.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(endAfter(c.sent), c.end);
        // incomplete is written by the callback, so it is read under the same lock.
        std::lock_guard lock(mutex);
        EXPECT_EQ(incomplete.back(), c.incomplete);
    }
}

TEST_F(ConnectionEndTest, Ipv6PeerInBrackets) {
    // A port of 0 for IPv6 means the listener has no IPv6 socket.
    if (listener.port(AF_INET6) == 0)
        GTEST_SKIP() << "no IPv6 on this system";
    // endAfter compares the reported peer with peerText of the client's IPv6 address.
    EXPECT_EQ(endAfter("108 60;90\n", AF_INET6), "ended: client closed; 1 applied, 0 ignored, 0 hits");
    EXPECT_EQ(listener.port(AF_INET6), listener.port(AF_INET)) << "port 0 gives both families one port";
}

TEST_F(ConnectionEndTest, ResetByTheClient) {
    LoopbackClient client(listener.port());
    client.send("108 60;90\n");
    // Waiting until the scene shows the line makes the reset come after it was applied, so the end
    // reliably counts 1 applied.
    ASSERT_TRUE(waitUntil([&] { return scene.peek().edit1Version == 1; }));
    client.reset();
    // After a reset there is no server close to wait for, so the end is polled for.
    ASSERT_TRUE(waitUntil([&] { return endCount() == 1; }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(ends[0].substr(ends[0].find(": ") + 2), "ended: client reset; 1 applied, 0 ignored, 0 hits");
}

TEST_F(ConnectionEndTest, ServerClosingIsNotTheClientsClose) {
    LoopbackClient idle(listener.port());
    LoopbackClient sending(listener.port());
    sending.send("11290 140;0\n11290 1");
    // The red score of 1 proves the sending client's first line was applied. Counting 2
    // connections proves both were accepted before stop, so both get a "server closing" end.
    ASSERT_TRUE(waitUntil([&] { return scene.peek().red == 1 && listener.connectionCount() == 2; }));
    // stop returns after both ends were reported, since they are read straight away below.
    listener.stop();
    std::lock_guard lock(mutex);
    ASSERT_EQ(ends.size(), 2u);
    std::vector<std::string> texts;
    for (const std::string& end : ends)
        texts.push_back(end.substr(end.find(": ") + 2));
    // The two connections end in no fixed order, so the texts are sorted. "ended: server closing;
    // 0..." sorts before "...; 1...".
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"ended: server closing; 0 applied, 0 ignored, 0 hits",
                                               "ended: server closing; 1 applied, 0 ignored, 1 hits"}));
}

} // namespace
