// Accepting under pressure: more connections at once than the listen queue
// holds, deactivation while connections are still being taken, and running
// out of descriptors. Each asserts what was served and closed, never how fast.

#include "tests/support/ephemeral_listener.h"
#include "tests/support/hang_guard.h"
#include "tests/support/loopback_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using tankduel::testing::LoopbackClient;
using tankduel::testing::RecordingListener;
using tankduel::testing::waitUntil;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitized = true; // built with UndefinedBehaviorSanitizer beside it
#else
constexpr bool kAddressSanitized = false;
#endif

std::string lineOf(int client) {
    return "11 " + std::to_string(client) + ";0";
}

// Clients connecting from several threads at once, far more than the listen
// queue of 15 and than the connections the accepting thread holds before
// starting their workers.
TEST(AcceptTest, BurstLargerThanTheQueueIsAllServedAndClosed) {
    constexpr int kThreads = 4, kPerThread = 25;
    RecordingListener listener;
    const std::uint16_t port = listener.port();
    std::atomic<int> closedByServer{0}, failed{0};
    std::atomic<std::size_t> bytesFromServer{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread opens all its connections before any closes, so many
            // wait to be taken at the same time.
            std::vector<std::unique_ptr<LoopbackClient>> clients;
            for (int i = 0; i < kPerThread; ++i) {
                clients.push_back(std::make_unique<LoopbackClient>(port));
                try {
                    clients.back()->send(lineOf(t * kPerThread + i) + "\n");
                } catch (...) {
                    ++failed;
                }
            }
            for (auto& client : clients) {
                client->shutdownWrite();
                if (client->waitForServerClose())
                    ++closedByServer;
                bytesFromServer += client->sentByServer();
            }
        });
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(failed, 0);
    EXPECT_EQ(closedByServer, kThreads * kPerThread);
    EXPECT_EQ(bytesFromServer, 0u);
    std::vector<std::string> seen = listener.lines();
    std::sort(seen.begin(), seen.end());
    std::vector<std::string> sent;
    for (int client = 0; client < kThreads * kPerThread; ++client)
        sent.push_back(lineOf(client));
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(seen, sent) << "each line once, from every connection";
    EXPECT_TRUE(waitUntil([&] { return listener.connectionCount() == 0; }));
}

// Deactivation comes while clients are still connecting: whatever the
// listener had taken, with or without a worker yet, is closed, and nothing
// is left running.
//
// A client's connect() can succeed for a connection the listener never had:
// when the last packet of its handshake meets the listening socket as it
// closes, Linux drops the packet and later forgets the half-made connection
// without a word to the client (more often the busier the machine). So each
// client sends a byte before it waits: the kernel answers a byte for a
// connection it does not have with a reset, while a connection that the
// listener took and left open would take the byte in silence.
TEST(AcceptTest, DeactivationWhileConnectionsPourInClosesEveryOneTaken) {
    constexpr int kClients = 80;
    RecordingListener listener;
    const std::uint16_t port = listener.port(); // the owner's to ask, not the connecting thread's
    std::vector<std::unique_ptr<LoopbackClient>> clients(kClients);
    std::thread connecting([&] {
        for (auto& client : clients)
            client = std::make_unique<LoopbackClient>(port);
    });
    ASSERT_TRUE(waitUntil([&] { return listener.connectionCount() >= 20; }));
    listener.stop();
    connecting.join();

    EXPECT_EQ(listener.connectionCount(), 0u);
    int connected = 0;
    for (auto& client : clients) {
        if (!client->connected())
            continue; // refused once the listener had gone
        ++connected;
        ::send(client->fd(), "\n", 1, MSG_NOSIGNAL); // after a reset it fails, which is as good
        EXPECT_TRUE(client->waitForServerClose()) << "a connection outlived deactivation";
        EXPECT_EQ(client->sentByServer(), 0u);
    }
    EXPECT_GE(connected, 20);
}

// Descriptors of the process, up to the soft limit, all in use except a few.
class DescriptorShortage {
public:
    explicit DescriptorShortage(int leftFree) {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = std::min<rlim_t>(saved_.rlim_max, highestOpen() + 64);
        setrlimit(RLIMIT_NOFILE, &lowered);
        int fd;
        while ((fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0)
            fillers_.push_back(fd);
        for (; leftFree > 0 && !fillers_.empty(); --leftFree) {
            ::close(fillers_.back());
            fillers_.pop_back();
        }
    }
    ~DescriptorShortage() {
        for (int fd : fillers_)
            ::close(fd);
        setrlimit(RLIMIT_NOFILE, &saved_);
    }

private:
    static rlim_t highestOpen() {
        rlim_t highest = 0;
        if (DIR* dir = ::opendir("/proc/self/fd")) {
            while (dirent* entry = ::readdir(dir))
                highest = std::max<rlim_t>(highest, std::strtoul(entry->d_name, nullptr, 10));
            ::closedir(dir);
        }
        return highest;
    }

    rlimit saved_{};
    std::vector<int> fillers_;
};

// With no descriptor left, a connection waits in the listen queue; it is
// taken and served once an earlier connection ends and gives its back.
TEST(AcceptTest, ConnectionWaitingForADescriptorIsServedOnceOneIsFree) {
    if (kAddressSanitized)
        GTEST_SKIP() << "UndefinedBehaviorSanitizer opens a pipe for its own checks: no descriptor, false reports";
    RecordingListener listener;
    DescriptorShortage shortage(3); // A's two ends and B's client end
    LoopbackClient first(listener.port());
    ASSERT_TRUE(first.connected());
    ASSERT_TRUE(waitUntil([&] { return listener.connectionCount() == 1; }));
    LoopbackClient second(listener.port());
    ASSERT_TRUE(second.connected());
    second.send("21 2;2\n");
    second.shutdownWrite();

    first.send("11 1;1\n");
    ASSERT_TRUE(listener.waitForLines(1));
    EXPECT_EQ(listener.lines(), std::vector<std::string>{"11 1;1"}) << "taken without a descriptor";
    EXPECT_EQ(listener.connectionCount(), 1u);

    first.shutdownWrite();
    EXPECT_TRUE(first.waitForServerClose());
    ASSERT_TRUE(listener.waitForLines(2));
    EXPECT_EQ(listener.lines(), (std::vector<std::string>{"11 1;1", "21 2;2"}));
    EXPECT_TRUE(second.waitForServerClose());
}

} // namespace
