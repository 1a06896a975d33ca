// The log's thread with its queue and limit: what it writes, in what order,
// and what it counts as unlogged. Its clock is the test's: seconds pass only
// when a test says so.

#include "src/feed/line_verdict.h"
#include "src/feed/number_fault.h"
#include "src/ingest/connection_batch.h"
#include "src/log/connection_log.h"
#include "tests/support/ephemeral_listener.h"
#include "tests/support/hang_guard.h"
#include "tests/support/loopback_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace tankduel {
namespace {

using testing::waitUntil;

const ListenerStart kStart{1234, 1234, {u',', "de_DE.UTF-8", false}};
const std::string kStartLine = "listening on 0.0.0.0:1234, [::]:1234; decimal symbol ',' (from de_DE.UTF-8)";

ConnectionEnd endOf(EndKind kind, std::uint16_t port = 40000) {
    ConnectionEnd end;
    end.peer.family = AF_INET;
    end.peer.port = port;
    end.peer.address[0] = 127;
    end.peer.address[3] = 1;
    end.kind = kind;
    return end;
}

class ConnectionLogTest : public ::testing::Test {
protected:
    std::vector<std::string> written() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool waitForLines(std::size_t count) {
        return waitUntil([&] { return written().size() >= count; });
    }
    void setSecond(int second) { now_ = std::chrono::seconds(second); }

    // Writes down each line; while `hold` is set, the next end line waits
    // (as a blocked stderr would) until it is cleared, or until the log gives
    // up on it; while `failing` is set, every line fails (as on a full disk).
    ConnectionLog::Sink sink = [this](const std::string& line) {
        std::unique_lock lock(mutex_);
        if (hold_ && line.find(": ended:") != std::string::npos) {
            held_ = true;
            released_.wait(lock, [this] { return !hold_ || givenUp_; });
        }
        ++attempts_;
        if (failing_ || givenUp_)
            return false;
        lines_.push_back(line);
        return true;
    };
    ConnectionLog::GiveUp giveUp = [this] {
        {
            std::lock_guard lock(mutex_);
            givenUp_ = true;
        }
        released_.notify_all();
    };
    ConnectionLog::Clock clock = [this] { return now_.load(); };

    void hold() {
        std::lock_guard lock(mutex_);
        hold_ = true;
    }
    bool waitUntilHeld() {
        return waitUntil([&] {
            std::lock_guard lock(mutex_);
            return held_;
        });
    }
    // Lines the log has tried to write, written or not.
    bool waitForAttempts(int count) {
        return waitUntil([&] {
            std::lock_guard lock(mutex_);
            return attempts_ >= count;
        });
    }
    void setFailing(bool failing) {
        std::lock_guard lock(mutex_);
        failing_ = failing;
    }
    bool givenUp() {
        std::lock_guard lock(mutex_);
        return givenUp_;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            hold_ = false;
        }
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    std::vector<std::string> lines_;
    bool hold_ = false;
    bool held_ = false;
    bool failing_ = false;
    bool givenUp_ = false;
    int attempts_ = 0;
    std::atomic<std::chrono::nanoseconds> now_{std::chrono::nanoseconds(0)};
};

TEST_F(ConnectionLogTest, TheListenersLineFirstThenEachEnd) {
    ConnectionEnd closed = endOf(EndKind::ClientClosed, 40001);
    closed.counts = {2, 1, 1};
    ConnectionEnd failed = endOf(EndKind::NumberFailed, 40002);
    failed.peer.family = AF_INET6;
    std::fill(std::begin(failed.peer.address), std::end(failed.peer.address), 0);
    failed.peer.address[15] = 1;
    failed.counts = {1, 1, 0};
    failed.line = 3;
    const std::string_view line = "1112.5 140;0";
    failed.reason = describeNumberFailure(line, 0, line.substr(2, 4), u',');
    ConnectionEnd noThread = endOf(EndKind::NoThread, 40003);
    noThread.error = EAGAIN;
    {
        ConnectionLog log(sink, clock);
        // Ends before the listener's line wait for it.
        log.push(closed);
        log.push(failed);
        log.listening(kStart);
        log.push(noThread);
    }
    EXPECT_EQ(written(), (std::vector<std::string>{
                             kStartLine,
                             "127.0.0.1:40001: ended: client closed; 2 applied, 1 ignored, 1 hits",
                             "[::1]:40002: closed at line 3: x text '12.5' at column 5: cannot take '.'; 1 applied, 1 "
                             "ignored, 0 hits",
                             "127.0.0.1:40003: dropped: no thread (EAGAIN)",
                         }));
}

TEST_F(ConnectionLogTest, AFullQueueCountsTheEndsItCouldNotTake) {
    {
        ConnectionLog log(sink, clock, 4);
        log.listening(kStart);
        // The log's thread takes the first end and its line blocks: the
        // queue's room is all there is now.
        hold();
        log.push(endOf(EndKind::ClientClosed, 1));
        ASSERT_TRUE(waitUntilHeld());
        for (std::uint16_t port = 2; port <= 5; ++port)
            log.push(endOf(EndKind::ClientReset, port));
        log.push(endOf(EndKind::NumberFailed, 6));
        log.push(endOf(EndKind::ClientClosed, 7));
        log.push(endOf(EndKind::ServerClosing, 8));
        release();
    }
    EXPECT_EQ(written(), (std::vector<std::string>{
                             kStartLine,
                             "127.0.0.1:1: ended: client closed; 0 applied, 0 ignored, 0 hits",
                             "127.0.0.1:2: ended: client reset; 0 applied, 0 ignored, 0 hits",
                             "127.0.0.1:3: ended: client reset; 0 applied, 0 ignored, 0 hits",
                             "127.0.0.1:4: ended: client reset; 0 applied, 0 ignored, 0 hits",
                             "127.0.0.1:5: ended: client reset; 0 applied, 0 ignored, 0 hits",
                             "3 connection ends not logged (1 on a line that does not read)",
                         }));
}

TEST_F(ConnectionLogTest, ASummaryComesWhenTheNextSecondBeginsWithoutAnotherEnd) {
    ConnectionLog log(sink, clock);
    for (int i = 0; i < 22; ++i)
        log.push(endOf(EndKind::ClientClosed));
    log.listening(kStart); // all 22 in second 0
    ASSERT_TRUE(waitForLines(1 + 20));
    setSecond(1);
    ASSERT_TRUE(waitForLines(1 + 20 + 1));
    EXPECT_EQ(written().back(), "2 connection ends not logged (0 on a line that does not read)");
}

// Lines the sink could not write (stderr full or failing) count as not
// logged, and so does a summary that could not be written: the next one
// that can be written counts all of them.
TEST_F(ConnectionLogTest, LinesThatCannotBeWrittenAreCountedInTheNextSummaryThatCanBe) {
    ConnectionLog log(sink, clock);
    log.listening(kStart);
    ASSERT_TRUE(waitForLines(1));
    setFailing(true);
    log.push(endOf(EndKind::ClientClosed, 1));
    log.push(endOf(EndKind::NumberFailed, 2));
    log.push(endOf(EndKind::LineTooLong, 3));
    ASSERT_TRUE(waitForAttempts(1 + 3));
    setSecond(1); // their summary is due, and fails too
    log.push(endOf(EndKind::ClientReset, 4));
    ASSERT_TRUE(waitForAttempts(1 + 3 + 2));
    setSecond(2);
    setFailing(false);
    log.push(endOf(EndKind::ClientClosed, 5));
    ASSERT_TRUE(waitForLines(3));
    EXPECT_EQ(written(), (std::vector<std::string>{
                             kStartLine,
                             "4 connection ends not logged (2 on a line that does not read)",
                             "127.0.0.1:5: ended: client closed; 0 applied, 0 ignored, 0 hits",
                         }));
}

// At exit, a sink that waits for a stderr nobody reads is given up on after
// the log's patience: the log ends, and what it could not write is dropped.
TEST_F(ConnectionLogTest, TheExitGivesUpOnASinkThatCannotWrite) {
    {
        ConnectionLog log(sink, clock, ConnectionLog::kQueueEnds, giveUp);
        log.listening(kStart);
        hold();
        log.push(endOf(EndKind::ClientClosed, 1));
        ASSERT_TRUE(waitUntilHeld());
        log.push(endOf(EndKind::ClientClosed, 2));
    } // returns: the hang guard of CTest would end the test otherwise
    EXPECT_TRUE(givenUp());
    EXPECT_EQ(written(), std::vector<std::string>{kStartLine});
}

// Connections through the real listener with the window's handler, all
// ending within one second of the log's clock.
TEST_F(ConnectionLogTest, EveryConnectionMadeIsLoggedOrSummarised) {
    constexpr int kConnections = 60;
    const TFormatSettings settings;
    SceneModel scene;
    int badLines = 0;
    {
        ConnectionLog log(sink, clock);
        // Declared after the log: destroyed first, so every end reaches the log.
        testing::EphemeralListener listener(
            [&](ConnectionContext& context) { applyNextBatch(context, settings, scene); }, 0,
            [&log](const ConnectionEnd& end) { log.push(end); });
        log.listening({listener.port(AF_INET), listener.port(AF_INET6), {u'.', "C", false}});
        for (int i = 0; i < kConnections; ++i) {
            testing::LoopbackClient client(listener.port());
            ASSERT_TRUE(client.connected());
            const bool bad = i % 3 == 0;
            badLines += bad;
            client.send(bad ? "11290 140;0\n10+1,5 2;0\n" : "11290 140;0\n");
            client.shutdownWrite();
            ASSERT_TRUE(client.waitForServerClose());
        }
    }
    const std::vector<std::string> lines = written();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("listening on 0.0.0.0:", 0), 0u) << lines.front();
    int logged = 0, loggedBad = 0;
    long long summarised = 0, summarisedBad = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        long long n = 0, m = 0;
        if (std::sscanf(lines[i].c_str(), "%lld connection ends not logged (%lld on a line that does not read)", &n,
                        &m) == 2) {
            EXPECT_EQ(i, lines.size() - 1) << "one second: the summary at exit only";
            summarised += n;
            summarisedBad += m;
            continue;
        }
        ++logged;
        if (lines[i].find(": closed at line 2: x text '+1,5' at column 5: cannot take ','; 1 applied") !=
            std::string::npos)
            ++loggedBad;
        else
            EXPECT_NE(lines[i].find(": ended: client closed; 1 applied, 0 ignored, 1 hits"), std::string::npos)
                << lines[i];
    }
    EXPECT_EQ(logged, EndLineLimit::kLinesPerSecond);
    EXPECT_EQ(logged + summarised, kConnections);
    EXPECT_EQ(loggedBad + summarisedBad, badLines);
}

} // namespace
} // namespace tankduel
