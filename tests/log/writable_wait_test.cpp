// Waiting for a stderr that may be full, gone or closed, on real pipes of
// one page: the wait returns once the pipe has room, fails at once on a pipe
// without reader or a descriptor that is not open, and gives up when told.

#include "src/log/writable_wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace tankduel {
namespace {

struct OnePagePipe {
    int fds[2] = {-1, -1};
    OnePagePipe() {
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        ::fcntl(fds[1], F_SETPIPE_SZ, 4096);
    }
    ~OnePagePipe() {
        for (int fd : fds)
            if (fd >= 0)
                ::close(fd);
    }
    // Writes until the pipe takes no more.
    void fill() {
        const int flags = ::fcntl(fds[1], F_GETFL);
        ::fcntl(fds[1], F_SETFL, flags | O_NONBLOCK);
        const char page[4096] = {};
        while (::write(fds[1], page, sizeof page) > 0 || errno == EINTR) {}
        ::fcntl(fds[1], F_SETFL, flags);
    }
    void drain() {
        char page[4096];
        ASSERT_GT(::read(fds[0], page, sizeof page), 0);
    }
};

TEST(WritableWait, ReadyAtOnceOrFailingAtOnce) {
    OnePagePipe withRoom;
    EXPECT_TRUE(WritableWait(withRoom.fds[1]).wait());

    OnePagePipe noReader;
    ::close(noReader.fds[0]);
    noReader.fds[0] = -1;
    EXPECT_FALSE(WritableWait(noReader.fds[1]).wait()) << "a write would raise SIGPIPE";

    EXPECT_FALSE(WritableWait(1'000'000).wait()) << "a descriptor that is not open";
}

TEST(WritableWait, AFullPipeIsWaitedForUntilItHasRoom) {
    OnePagePipe pipe;
    pipe.fill();
    WritableWait stderrReady(pipe.fds[1]);
    std::atomic<bool> drained{false}, drainedBeforeReady{false};
    std::thread writer([&] {
        EXPECT_TRUE(stderrReady.wait());
        drainedBeforeReady = drained.load();
    });
    drained = true;
    pipe.drain();
    writer.join();
    EXPECT_TRUE(drainedBeforeReady) << "the wait ended while the pipe was full";
}

TEST(WritableWait, AWaitGivenUpOnFailsAndSoDoEveryLaterOne) {
    OnePagePipe pipe;
    pipe.fill();
    WritableWait stderrReady(pipe.fds[1]);
    std::thread writer([&] { EXPECT_FALSE(stderrReady.wait()); });
    stderrReady.giveUp();
    writer.join();
    pipe.drain();
    EXPECT_FALSE(stderrReady.wait()) << "given up for good";
}

} // namespace
} // namespace tankduel
