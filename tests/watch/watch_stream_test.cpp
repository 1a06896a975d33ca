// The watch stream over real loopback sockets: the snapshot on connecting,
// each change as one block, at most one line per element in a block however
// fast the scene changes, the 64 places, the watcher too slow for its queue,
// what watchers send, a taken port, and a restart that binds again at once.
// No verdict depends on time: the tests wait for blocks and closes.

#include "src/watch/format/watch_block.h"
#include "src/watch/format/watch_reader.h"
#include "src/watch/watch_stream.h"
#include "tests/support/hang_guard.h"
#include "tests/support/server_lines.h"
#include "tests/support/watch_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <iostream>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tankduel::testing {
namespace {

constexpr const char* kStartSnapshot = "108 128;0\n20280 128;0\ns 0 0\n\n";

class WatchStreamTest : public ::testing::Test {
protected:
    void start(std::chrono::nanoseconds tick = WatchStream::kTick) {
        stream = std::make_unique<WatchStream>(scene, 0, tick);
    }
    // A watcher that has its snapshot.
    std::unique_ptr<WatchClient> watcher(int family = AF_INET) {
        auto client = std::make_unique<WatchClient>(stream->port(), family);
        EXPECT_TRUE(client->connected());
        EXPECT_TRUE(client->nextBlock()) << "no snapshot";
        return client;
    }

    SceneModel scene;
    std::unique_ptr<WatchStream> stream;
};

TEST_F(WatchStreamTest, AWatcherGetsTheSnapshotFirstOverEitherFamily) {
    applyLines(scene, {"10108 60;90", "11290 140;0"});
    start();
    for (int family : {AF_INET, AF_INET6}) {
        SCOPED_TRACE(family == AF_INET ? "IPv4" : "IPv6");
        WatchClient client(stream->port(), family);
        ASSERT_TRUE(client.connected());
        EXPECT_EQ(client.nextBlock(), "10108 60;90\n11290 140;0\n20280 128;0\ns 1 0\n\n");
    }
}

TEST_F(WatchStreamTest, EachChangeArrivesAsABlockOfItsLinesInOrder) {
    start();
    WatchClient client(stream->port());
    ASSERT_EQ(client.nextBlock(), kStartSnapshot);

    applyLines(scene, {"20100 100;45"});
    EXPECT_EQ(client.nextBlock(), "20100 100;45\n\n");
    // The blue shell hits the red tank: its line, then the score.
    applyLines(scene, {"2120 140;180"});
    EXPECT_EQ(client.nextBlock(), "2120 140;180\ns 0 1\n\n");
    // Everything in one change: the block's order, whatever the lines' order
    // (blue hits again; red's shell misses the blue tank, moved first).
    applyLines(scene, {"2130 141;1", "2099 99;9", "11290 140;0", "101e39 -0;-45.5"});
    EXPECT_EQ(client.nextBlock(), "10inf -0;-45.5\n11290 140;0\n2099 99;9\n2130 141;1\ns 0 2\n\n");
    // Values stored again unchanged make no block: the next block is the next change.
    applyLines(scene, {"2099 99;9", "101e39 -0;-45.5"});
    applyLines(scene, {"20-1e39 0;0"});
    EXPECT_EQ(client.nextBlock(), "20-inf 0;0\n\n");
}

TEST_F(WatchStreamTest, UnderAFloodABlockHasAtMostOneLinePerElementAndTheLastStateArrives) {
    constexpr int kBatches = 100'000;
    start();
    WatchClient client(stream->port());
    std::atomic<bool> done{false};
    std::jthread flood([&](std::stop_token stop) {
        // Every element and both scores change on every batch: each shell
        // lands in the other tank.
        for (int i = 0; i < kBatches && !stop.stop_requested(); ++i) {
            const std::string n = std::to_string(i % 300);
            applyLines(scene, {"10" + std::to_string(8 + i % 10) + " 128;" + n, "11290 140;" + n, "20280 128;" + n,
                               "2120 140;" + n});
            // A breath now and then, so the flood spans several ticks.
            if (i % 5000 == 4999)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        done = true;
        // A change no batch made, after `done`: whoever reads its block
        // knows the flood is over, whenever the last batch's block came.
        applyLines(scene, {"20500 128;0"});
    });
    // The reader refuses a block with an element twice or out of order.
    SceneModel seen;
    WatchReader reader;
    const auto apply = [&](const WatchBlock& block, std::string_view) { applyWatchBlock(seen, block); };
    std::size_t blocks = 0;
    const auto caughtUp = [&] {
        const SceneSnapshot a = seen.peek(), b = scene.peek();
        for (int i = 0; i < kElementCount; ++i)
            if (a.elements[i].x != b.elements[i].x || a.elements[i].angle != b.elements[i].angle ||
                a.elements[i].visible != b.elements[i].visible)
                return false;
        return a.red == b.red && a.blue == b.blue;
    };
    while (!(done && caughtUp())) {
        const std::optional<std::string> block = client.nextBlock();
        ASSERT_TRUE(block) << "the stream stopped after " << blocks << " blocks";
        ASSERT_TRUE(reader.take(*block, apply)) << reader.error();
        ++blocks;
    }
    EXPECT_EQ(seen.peek().red, kBatches);
    EXPECT_EQ(seen.peek().blue, kBatches);
    std::cout << "[  figures ] " << 4 * kBatches << " lines applied, " << blocks << " blocks received\n";
}

TEST_F(WatchStreamTest, SixtyFourWatchersAtMostAndAFreedPlaceGoesToTheNext) {
    start();
    std::vector<std::unique_ptr<WatchClient>> watchers;
    for (int i = 0; i < WatchStream::kMaxWatchers; ++i)
        watchers.push_back(watcher());
    ASSERT_TRUE(waitUntil([&] { return stream->watcherCount() == 64; }));

    WatchClient turnedAway(stream->port());
    ASSERT_TRUE(turnedAway.connected()) << "accepted first";
    EXPECT_TRUE(turnedAway.waitForClose());
    EXPECT_EQ(turnedAway.unread(), "full\n") << "exactly the line that says every place is taken";
    EXPECT_EQ(stream->counts().turnedAway, 1u);

    watchers.front().reset();
    ASSERT_TRUE(waitUntil([&] { return stream->watcherCount() == 63; }));
    WatchClient next(stream->port());
    EXPECT_EQ(next.nextBlock(), kStartSnapshot);
    // Every watcher still gets the changes.
    applyLines(scene, {"10100 100;0"});
    EXPECT_EQ(next.nextBlock(), "10100 100;0\n\n");
    EXPECT_EQ(watchers.back()->nextBlock(), "10100 100;0\n\n");
}

// The stream's end of each watcher's connection, found among this process's
// descriptors by its local port.
std::vector<int> watcherSockets(std::uint16_t port) {
    std::vector<int> found;
    for (int fd = 3; fd < 4096; ++fd) {
        sockaddr_storage local{}, peer{};
        socklen_t length = sizeof local, peerLength = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
            ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
            continue;
        const std::uint16_t localPort = local.ss_family == AF_INET
                                            ? ntohs(reinterpret_cast<sockaddr_in&>(local).sin_port)
                                            : ntohs(reinterpret_cast<sockaddr_in6&>(local).sin6_port);
        if (localPort == port)
            found.push_back(fd);
    }
    return found;
}

int option(int fd, int level, int name) {
    int value = -1;
    socklen_t length = sizeof value;
    EXPECT_EQ(::getsockopt(fd, level, name, &value, &length), 0);
    return value;
}

// A watcher whose host vanished sends nothing, and an idle match sends it
// nothing: only the system's probes find it. Every watcher's socket asks for
// them, and for a limit on unacknowledged data, so a dead one fails within
// about 30 s either way and frees its place.
TEST_F(WatchStreamTest, EveryWatchersSocketFindsAVanishedHostWithinHalfAMinute) {
    start();
    auto overIpv4 = watcher(AF_INET);
    auto overIpv6 = watcher(AF_INET6);
    const std::vector<int> sockets = watcherSockets(stream->port());
    ASSERT_EQ(sockets.size(), 2u);
    for (int fd : sockets) {
        EXPECT_EQ(option(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
        const int idle = option(fd, IPPROTO_TCP, TCP_KEEPIDLE);
        const int interval = option(fd, IPPROTO_TCP, TCP_KEEPINTVL);
        const int probes = option(fd, IPPROTO_TCP, TCP_KEEPCNT);
        EXPECT_LE(idle + interval * probes, 30) << "an idle dead watcher's place held too long";
        const int unacknowledged = option(fd, IPPROTO_TCP, TCP_USER_TIMEOUT);
        EXPECT_GT(unacknowledged, 0);
        EXPECT_LE(unacknowledged, 30'000) << "a dead watcher with blocks in flight held too long";
    }
}

TEST_F(WatchStreamTest, AWatcherThatNeverReadsIsClosedOnceItsQueuePassesTheLimitWhileTheGameGoesOn) {
    // A clock far faster than the stream's own, so the queue fills in a
    // moment; the limit on the queue is the real one.
    start(std::chrono::milliseconds(1));
    WatchClient stuck(stream->port(), AF_INET, 4096);
    ASSERT_TRUE(stuck.connected());
    auto reading = watcher();
    ASSERT_TRUE(waitUntil([&] { return stream->watcherCount() == 2; }));

    // One change at a time, each waited for by the reading watcher, so it
    // never falls behind however slow the machine, while the other never
    // reads. Long numbers, so each block is as big as blocks get.
    int steps = 0;
    const auto step = [&] {
        const std::string n = "-1.2345678e-" + std::to_string(10 + steps % 20);
        applyLines(scene, {("10" + n + " " + n + ";" + n).c_str(), ("20" + n + " " + n + ";" + n).c_str(),
                           ("11290 140;" + n).c_str()});
        ++steps;
        return reading->nextBlock().has_value();
    };
    const auto giveUp = hangGuardFromNow();
    while (stream->counts().closedOverQueue == 0) {
        ASSERT_TRUE(step()) << "the reading watcher lost the stream at step " << steps;
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the hang guard ran out: nobody was closed";
    }
    EXPECT_TRUE(stuck.waitForClose()) << "the slow watcher was not closed";
    EXPECT_TRUE(waitUntil([&] { return stream->watcherCount() == 1; }));
    // The game and the other watcher go on.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(step()) << "the reading watcher lost the stream after the other was closed";
    EXPECT_EQ(stream->counts().closedOverQueue, 1u) << "the reading watcher was closed too";
    std::cout << "[  figures ] the slow watcher was closed after " << steps << " blocks, holding " << stuck.received()
              << " bytes\n";
}

TEST_F(WatchStreamTest, WhatAWatcherSendsIsReadAndThrownAway) {
    start();
    auto client = watcher();
    // Game lines included: the stream is read-only.
    std::string junk;
    for (int i = 0; i < 20000; ++i)
        junk += "11290 140;0\n\x01\xFF";
    client->send(junk);
    applyLines(scene, {"10100 100;0"});
    EXPECT_EQ(client->nextBlock(), "10100 100;0\n\n");
    EXPECT_EQ(scene.peek().red, 0);
    // Its end of the connection ends it.
    ::shutdown(client->fd(), SHUT_WR);
    EXPECT_TRUE(client->waitForClose());
    EXPECT_TRUE(waitUntil([&] { return stream->watcherCount() == 0; }));
}

// A socket that listens on an ephemeral IPv4 port, as another program would.
class Occupant {
public:
    Occupant() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        socklen_t size = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            ADD_FAILURE() << "no listener";
        port_ = ntohs(address.sin_port);
    }
    ~Occupant() { ::close(fd_); }
    std::uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

TEST_F(WatchStreamTest, ATakenPortIsAnErrorWithTheSystemsReason) {
    Occupant occupant;
    try {
        WatchStream taken(scene, occupant.port());
        FAIL() << "bound a taken port";
    } catch (const WatchStreamError& error) {
        EXPECT_STREQ(error.what(), "Address already in use");
    }
}

TEST_F(WatchStreamTest, ARestartWithWatchersConnectedBindsAtOnce) {
    start();
    const std::uint16_t port = stream->port();
    std::vector<std::unique_ptr<WatchClient>> watchers;
    for (int family : {AF_INET, AF_INET6, AF_INET})
        watchers.push_back(watcher(family));
    stream->stop();
    for (auto& client : watchers) {
        EXPECT_TRUE(client->waitForClose()) << "a watcher left open by stop()";
        client->close(); // the stream's side now waits in TIME_WAIT
    }
    EXPECT_EQ(stream->watcherCount(), 0);

    applyLines(scene, {"10100 100;0"});
    WatchStream again(scene, port);
    WatchClient client(port);
    EXPECT_EQ(client.nextBlock(), "10100 100;0\n20280 128;0\ns 0 0\n\n");
}

} // namespace
} // namespace tankduel::testing
