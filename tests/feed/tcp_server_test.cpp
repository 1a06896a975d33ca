// The listener and line intake over real loopback sockets.

#include "src/feed/errors.h"
#include "src/feed/tcp_server.h"
#include "tests/support/ephemeral_listener.h"
#include "tests/support/hang_guard.h"
#include "tests/support/loopback_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/ioctl.h>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using tankduel::ConnectionContext;
using tankduel::LineReader;
using tankduel::TcpServer;
using tankduel::testing::LoopbackClient;
using tankduel::testing::waitUntil;

namespace {

// A listener on an ephemeral port whose handler records every line it reads;
// a line "fail" makes the handler throw, as a bad number text would.
class ListenerTest : public ::testing::Test {
protected:
    std::uint16_t port() const { return listener.port(); }

    // The lines recorded since the last markLines().
    std::vector<std::string> received() const {
        // Copies every recorded line and keeps those past the mark: with 5 lines recorded and
        // marked at 3, it returns the last 2. Lines are only ever added, so the mark never passes
        // the end.
        const std::vector<std::string> all = listener.lines();
        return {all.begin() + std::ptrdiff_t(marked), all.end()};
    }
    // Each loop case calls this before it connects, so lines left by earlier cases on this
    // fixture's listener are not counted as its own.
    void markLines() { marked = listener.lines().size(); }
    bool waitForLines(
        std::size_t count, const std::function<bool()>& gaveUp = [] { return false; }) const {
        // The count is relative to the mark: after a mark at 4, waiting for 1 waits for 5 recorded
        // lines in total. gaveUp lets the caller end the wait early, for instance once the client
        // sees the connection closed.
        return listener.waitForLines(marked + count, gaveUp);
    }

    tankduel::testing::RecordingListener listener;
    std::size_t marked = 0;
};

// Filler text of a given length, used to build lines at and around the line limit.
std::string bytes(std::size_t count, char fill = 'a') {
    return std::string(count, fill);
}

struct FramingCase {
    const char* name;
    std::string sent;
    std::vector<std::string> delivered;
};

TEST_F(ListenerTest, FramingDeliversEachLineOnceWithoutItsTerminator) {
    const std::string u8e = "\xC3\xA9";
    // Every case uses its own connection. Only LF ends a line, and only one CR right before it is
    // dropped. Other bytes, high, UTF-8 or NUL, reach the handler unchanged. The NUL cases pass
    // explicit lengths, 4 and 3, so the literal is not cut at the NUL.
    const FramingCase cases[] = {
        {"lf", "105 60;90\n", {"105 60;90"}},
        {"crlf", "105 60;90\r\n", {"105 60;90"}},
        {"two crs keep one", "105 60;90\r\r\n", {"105 60;90\r"}},
        {"cr inside stays", "105\r60;90\n", {"105\r60;90"}},
        {"empty line", "\n", {""}},
        {"two lines in one segment", "108 60;90\n211 5;0\n", {"108 60;90", "211 5;0"}},
        {"high byte",
         "1\xE9"
         "2\n",
         {"1\xE9"
          "2"}},
        {"utf8 letter is two bytes", "a" + u8e + "b\n", {"a" + u8e + "b"}},
        {"nul byte",
         std::string("1\0"
                     "2\n",
                     4),
         {std::string("1\0"
                      "2",
                      3)}},
        {"incomplete last line dropped", "11 1;1\n11 2;", {"11 1;1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        markLines();
        LoopbackClient client(port());
        ASSERT_TRUE(client.connected());
        client.send(c.sent);
        // Ending the stream makes the server close. Once waitForServerClose returns, every line of
        // the case has been handled, so received() is complete.
        client.shutdownWrite();
        EXPECT_TRUE(client.waitForServerClose());
        EXPECT_EQ(received(), c.delivered);
        // The server never writes to a client.
        EXPECT_EQ(client.sentByServer(), 0u);
    }
}

TEST_F(ListenerTest, LineSplitOverSegmentsIsDeliveredOnceItsLfArrives) {
    LoopbackClient client(port());
    // Each piece is taken in by the server before the next is sent.
    for (const char* piece : {"108 6", "0;9"}) {
        client.send(piece);
        // Waiting until the server has read the piece makes the empty check meaningful: an early
        // delivery would already be recorded.
        ASSERT_TRUE(listener.waitUntilTakenIn(client.fd()));
        EXPECT_TRUE(received().empty()) << "a line was delivered before its LF";
    }
    client.send("0\n");
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(received(), std::vector<std::string>{"108 60;90"});
    // A delivered line does not end the connection.
    EXPECT_TRUE(client.openNow());
}

struct LimitCase {
    const char* name;
    std::string sent;
    std::vector<std::string> delivered;
};

TEST_F(ListenerTest, LineLimitIs16384BytesBeforeTheLf) {
    const std::size_t max = LineReader::kMaxLineBytes;
    // The limit counts every byte before the LF, a CR included. kMaxLineBytes bytes then CR LF is
    // one over and delivers nothing. An overlong line ends its connection, so a line after it,
    // like "11 2;2", is never delivered.
    const LimitCase cases[] = {
        {"exactly the limit", bytes(max) + "\n", {bytes(max)}},
        {"one fewer then crlf", bytes(max - 1) + "\r\n", {bytes(max - 1)}},
        {"one over", bytes(max + 1) + "\n", {}},
        {"one over counting the cr", bytes(max) + "\r\n", {}},
        {"short line then an overlong one", "11 1;1\n" + bytes(max + 1) + "\n11 2;2\n", {"11 1;1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        markLines();
        LoopbackClient client(port());
        client.send(c.sent);
        client.shutdownWrite();
        EXPECT_TRUE(client.waitForServerClose());
        EXPECT_EQ(received(), c.delivered);
    }
}

TEST_F(ListenerTest, ExactlyTheLimitWithoutLfWaitsForTheLf) {
    LoopbackClient client(port());
    client.send(bytes(LineReader::kMaxLineBytes));
    ASSERT_TRUE(listener.waitUntilTakenIn(client.fd()));
    client.send("\n");
    // If the server wrongly closed on the full buffer, gaveUp ends the wait instead of hanging and
    // the assertion fails.
    ASSERT_TRUE(waitForLines(1, [&] { return !client.openNow(); })) << "hang guard";
    EXPECT_EQ(received(), std::vector<std::string>{bytes(LineReader::kMaxLineBytes)});
    EXPECT_TRUE(client.openNow());
}

TEST_F(ListenerTest, OneByteOverTheLimitWithoutLfClosesWithoutWaitingForMore) {
    LoopbackClient client(port());
    // One byte past the limit is enough to close, before any LF arrives.
    client.send(bytes(LineReader::kMaxLineBytes + 1));
    // No LF and no end of stream follow: only the limit can close it.
    EXPECT_TRUE(client.waitForServerClose());
    EXPECT_TRUE(received().empty());
}

TEST_F(ListenerTest, IdleClientStaysConnectedWhileOthersComeAndGo) {
    LoopbackClient idle(port());
    ASSERT_TRUE(waitUntil([&] { return listener.connectionCount() == 1; }));
    {
        LoopbackClient other(port());
        other.send("11 1;1\n");
        other.shutdownWrite();
        EXPECT_TRUE(other.waitForServerClose());
    }
    // The other connection has ended and left only the idle one counted.
    ASSERT_TRUE(waitUntil([&] { return listener.connectionCount() == 1; }));
    EXPECT_TRUE(idle.openNow());
    idle.send("11 2;2\n");
    ASSERT_TRUE(waitForLines(2));
    EXPECT_EQ(received(), (std::vector<std::string>{"11 1;1", "11 2;2"}));
    EXPECT_TRUE(idle.openNow());
}

TEST_F(ListenerTest, FailureEndsOnlyItsOwnConnection) {
    LoopbackClient good(port());
    LoopbackClient bad(port());
    good.send("11 1;1\n");
    // "11 9;9" follows the throwing line on the same connection, so it must never be handled,
    // while the good connection carries on.
    bad.send("fail\n11 9;9\n");
    EXPECT_TRUE(bad.waitForServerClose());
    good.send("11 2;2\n");
    ASSERT_TRUE(waitForLines(3));
    EXPECT_TRUE(good.openNow());
    auto seen = received();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "11 9;9"), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "11 2;2"), 1);
}

TEST_F(ListenerTest, ResetByClientEndsTheConnection) {
    LoopbackClient client(port());
    // The trailing "11 2" has no LF, so after the reset it is dropped and only the complete line
    // stays recorded.
    client.send("11 1;1\n11 2");
    ASSERT_TRUE(waitForLines(1));
    client.reset();
    EXPECT_TRUE(waitUntil([&] { return listener.connectionCount() == 0; }));
    EXPECT_EQ(received(), std::vector<std::string>{"11 1;1"});
}

TEST_F(ListenerTest, Ipv6LoopbackIsServed) {
    // A port of 0 for AF_INET6 means the listener has no IPv6 endpoint.
    if (listener.port(AF_INET6) == 0)
        GTEST_SKIP() << "no IPv6 on this system";
    LoopbackClient client(listener.port(AF_INET6), AF_INET6);
    ASSERT_TRUE(client.connected());
    client.send("21 5;0\n");
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(received(), std::vector<std::string>{"21 5;0"});
}

TEST_F(ListenerTest, DeactivationClosesIdleAndSendingClientsAndWaitsForWorkers) {
    LoopbackClient idle(port());
    LoopbackClient sender(port());
    std::atomic<bool> stop{false};
    // The pump keeps sending until told to stop. Once the server closes, send throws, and the
    // empty catch ends the thread quietly.
    std::thread pump([&] {
        try {
            while (!stop)
                sender.send("11 290 140;0\n11 291 141;0\n");
        } catch (...) {}
    });
    ASSERT_TRUE(waitForLines(100));
    listener.stop();
    // A snapshot taken when stop() returns. Any line recorded after this would mean a worker
    // outlived deactivation.
    std::size_t handledAtReturn = received().size();
    EXPECT_EQ(listener.connectionCount(), 0u);
    EXPECT_TRUE(idle.waitForServerClose());
    // Every worker has ended, so whatever the sender still pushes is never handled.
    stop = true;
    pump.join();
    EXPECT_EQ(received().size(), handledAtReturn);
}

TEST_F(ListenerTest, SecondListenerOnTheSamePortFailsAndTheFirstGoesOn) {
    // A second server on a port the fixture's listener already holds. Binding must throw
    // ECouldNotBindSocket with this exact message and kind, and leave the second server inactive.
    TcpServer second;
    second.DefaultPort = port();
    try {
        second.setActive(true);
        FAIL() << "bound a port that is taken";
    } catch (const tankduel::ECouldNotBindSocket& failure) {
        EXPECT_STREQ(failure.what(), "Could not bind socket. Address and port are already in use.");
        EXPECT_STREQ(failure.kind(), "ECouldNotBindSocket");
    }
    EXPECT_FALSE(second.active());
    LoopbackClient client(port());
    client.send("10 1;1\n");
    // The first listener still takes and handles lines after the failed bind.
    EXPECT_TRUE(waitForLines(1));
}

TEST_F(ListenerTest, RestartBindsAtOnceAfterClosingWithClientsConnected) {
    std::uint16_t used = port();
    {
        LoopbackClient client(used);
        client.send("10 1;1\n");
        ASSERT_TRUE(waitForLines(1));
        listener.stop(); // our side closes first: TIME_WAIT is ours
        EXPECT_TRUE(client.waitForServerClose());
    }
    TcpServer again;
    again.DefaultPort = used;
    // Binding the same port again right after the stop must succeed, even though the closed
    // connection still lingers on the server's side.
    EXPECT_NO_THROW(again.setActive(true));
    EXPECT_TRUE(again.active());
}

} // namespace
