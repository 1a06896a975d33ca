// The modes against an in-process listener on an ephemeral loopback port:
// what arrives there, line for line and connection for connection.

#include "src/client/feed_modes.h"
#include "tests/support/ephemeral_listener.h"
#include "tests/support/hang_guard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <pthread.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace tankduel {
namespace {

using testing::waitUntil;

// A file of this process's own: test runs of other trees share the temp folder.
std::string scratchFile(const std::string& name) {
    return ::testing::TempDir() + std::to_string(::getpid()) + "_" + name;
}

// The bench's own give-up time: a hang guard far beyond what these runs take,
// and none under a sanitizer, where CTest's timeout is the guard.
const std::string kBenchTimeout = testing::kSanitized ? "86400" : "120";

class FeedModesTest : public ::testing::Test {
protected:
    // Runs the program with args plus --host and --port of the listener.
    int feed(std::vector<std::string> args) {
        args.insert(args.end(), {"--host", "127.0.0.1", "--port", std::to_string(listener.port())});
        std::ostringstream o, e;
        int status = runFeed(args, o, e);
        out = o.str();
        err = e.str();
        return status;
    }

    std::vector<std::vector<std::string>> connections() const { return listener.byConnection(); }

    std::string figure(const std::string& name) {
        std::istringstream lines(out);
        std::string key, value;
        while (lines >> key >> value)
            if (key == name)
                return value;
        return "";
    }

    testing::RecordingListener listener{0, "\x01"}; // any free port; no line fails unless a test says so
    std::string out, err;
};

TEST_F(FeedModesTest, BenchReportsExactlyTheLinesTheServerHandledBeforeItReturns) {
    ASSERT_EQ(feed({"bench", "--clients", "3", "--lines", "40000", "--timeout", kBenchTimeout}), 0) << err;
    EXPECT_EQ(figure("lines"), "120000");
    EXPECT_FALSE(figure("seconds").empty());
    EXPECT_FALSE(figure("lines_per_second").empty());
    // No waiting here: bench returns only once the server closed, which it
    // does after its last line.
    auto all = connections();
    ASSERT_EQ(all.size(), 3u);
    for (const auto& lines : all) {
        ASSERT_EQ(lines.size(), 40000u);
        EXPECT_EQ(lines.front(), "11290 140;0");
        EXPECT_EQ(lines.back(), "11290 140;0");
    }
}

TEST_F(FeedModesTest, BenchSendsTheGivenLine) {
    ASSERT_EQ(feed({"bench", "--clients", "1", "--lines", "3", "--line", "21+20 140;0", "--timeout", kBenchTimeout}), 0)
        << err;
    EXPECT_EQ(connections(), (std::vector<std::vector<std::string>>{{"21+20 140;0", "21+20 140;0", "21+20 140;0"}}));
}

TEST_F(FeedModesTest, BenchFailsWhenTheServerEndsAConnectionEarly) {
    listener.failOn("108 60;90");
    // Far more than the sockets' buffers can hold, so the bench cannot finish
    // sending before the server's close reaches it.
    EXPECT_EQ(
        feed({"bench", "--clients", "1", "--lines", "1000000000", "--line", "108 60;90", "--timeout", kBenchTimeout}),
        1);
    EXPECT_NE(err.find("tankduel-feed: the server"), std::string::npos) << err;
    EXPECT_EQ(err.find("did not close within"), std::string::npos) << "the hang guard ran out: " << err;
    EXPECT_EQ(figure("lines"), "");
}

TEST_F(FeedModesTest, BenchRefusesALineThatClosesTheConnectionOrIsIgnored) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--line", "10100,5 200;90"},
         "bench: the --line closes the connection: x text '100,5' at column 6: cannot take ','"},
        {{"--line", "10100.5 200;90", "--decimal", ","},
         "bench: the --line closes the connection: x text '100.5' at column 6: cannot take '.'"},
        {{"--line", "108 60;NaN"}, "bench: the --line closes the connection: angle text 'NaN' at column 8"},
        {{"--line", std::string(16385, '1')}, "bench: the --line closes the connection: over 16384 bytes"},
        {{"--line", "AB 1;1"}, "bench: the --line would be ignored: starts 'AB', not 10, 11, 20 or 21"},
        {{"--line", ""}, "bench: the --line would be ignored: empty line"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"bench", "--clients", "1", "--lines", "5"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(feed(args), 2) << c.message;
        EXPECT_EQ(err.rfind(std::string("tankduel-feed: ") + c.message, 0), 0u) << err;
        EXPECT_EQ(out, "");
    }
    EXPECT_TRUE(listener.lines().empty()) << "a refused bench sent a line";
}

TEST_F(FeedModesTest, ReplaySendsEveryLineOfTheFileInOrder) {
    const std::string path = scratchFile("replay_lines.txt");
    {
        std::ofstream file(path, std::ios::binary);
        file << "108 128;0\n"
             << "11290 140;90\r\n"
             << "\n"
             << "201e2 3;4"; // last line without LF
    }
    ASSERT_EQ(feed({"replay", path, "--rate", "0"}), 0) << err;
    EXPECT_EQ(connections(), (std::vector<std::vector<std::string>>{{"108 128;0", "11290 140;90", "", "201e2 3;4"}}));
    EXPECT_NE(out.find("sent 4 lines"), std::string::npos) << out;
    std::remove(path.c_str());
}

// Writes `text` into a FIFO of its own from a thread, as a pipe would hand
// it over: replay can read it only once.
class FifoWriter {
public:
    FifoWriter(const std::string& path, std::string text) : path_(path) {
        ::unlink(path_.c_str());
        EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0);
        thread_ = std::thread([this, text = std::move(text)] {
            // A reader that stops early leaves the rest unwritten: the write
            // fails, and the signal stays with this thread, which ends.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            const int fd = ::open(path_.c_str(), O_WRONLY); // once the reader opens
            for (std::size_t at = 0; fd >= 0 && at < text.size();) {
                const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
                if (n <= 0)
                    break;
                at += std::size_t(n);
            }
            ::close(fd);
        });
    }
    ~FifoWriter() {
        thread_.join();
        ::unlink(path_.c_str());
    }

private:
    std::string path_;
    std::thread thread_;
};

// A file with a line that would close the connection is refused before
// anything is sent; with --send-bad it is sent all the same, and the end is
// the same refusal, whatever the socket showed. Input that can be read only
// once (a FIFO here, a pipe or a device alike) is checked as it is sent:
// the lines before that line go out, that line does not, and the end is the
// same refusal.
TEST_F(FeedModesTest, ReplayRefusesALineThatWouldCloseTheConnection) {
    struct Case {
        std::string file;
        std::vector<std::string> options;
        const char* message;
        std::size_t received; // lines the listener takes when they are sent
        std::size_t before;   // lines before the one that closes
    };
    const Case cases[] = {
        {"108 60;90\n10+1,5 2;0\n11290 140;0\n",
         {},
         "line 2 closes the connection: x text '+1,5' at column 5: cannot take ','",
         3,
         1},
        {"108 60;90\n10+1.5 2;0\n",
         {"--decimal", ","},
         "line 2 closes the connection: x text '+1.5' at column 5: cannot take '.'",
         2,
         1},
        // The last line goes out with an LF too, and is checked as such.
        {"108 60;90\n11290 140", {}, "line 2 closes the connection: y text '' at column 7: empty", 2, 1},
        {std::string(16385 + 2, ' ').replace(0, 1, "\n").replace(16386, 1, "\n"),
         {},
         "line 2 closes the connection: over 16384 bytes",
         1,
         1},
        {std::string(100'000, '\0'), {}, "line 1 closes the connection: over 16384 bytes", 0, 0},
    };
    const std::string path = scratchFile("replay_bad.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::ofstream(path, std::ios::binary) << c.file;
        std::vector<std::string> args = {"replay", path, "--rate", "0"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(feed(args), 1);
        EXPECT_EQ(err, std::string("tankduel-feed: replay: ") + c.message + "\n");
        EXPECT_EQ(out, "");
        EXPECT_TRUE(listener.lines().empty()) << "a refused replay sent a line";

        args.push_back("--send-bad");
        EXPECT_EQ(feed(args), 1);
        EXPECT_EQ(err, std::string("tankduel-feed: replay: ") + c.message + "\n");
        // The server has closed: every line it took is recorded.
        ASSERT_TRUE(waitUntil([&] { return listener.connectionCount() == 0; }));
        EXPECT_EQ(listener.lines().size(), c.received) << "--send-bad sends every line";
        listener.clear();

        const std::string fifo = scratchFile("replay_bad.fifo");
        args[1] = fifo;
        args.pop_back(); // --send-bad
        {
            FifoWriter writer(fifo, c.file);
            EXPECT_EQ(feed(args), 1);
        }
        EXPECT_EQ(err, std::string("tankduel-feed: replay: ") + c.message + "\n");
        EXPECT_EQ(out.rfind("replay: sent " + std::to_string(c.before) + " lines of " + fifo, 0), 0u) << out;
        ASSERT_TRUE(waitUntil([&] { return listener.connectionCount() == 0; }));
        EXPECT_EQ(listener.lines().size(), c.before) << "read once: the lines before it, and not it";
        listener.clear();
    }
    std::remove(path.c_str());
}

// The server never sends: when one does, replay says so, whether it waits
// between lines or sends them as fast as they are taken.
TEST_F(FeedModesTest, ReplaySaysWhenTheServerSentData) {
    testing::EphemeralListener talking([](ConnectionContext& context) {
        ::send(context.fd(), "hello\n", 6, MSG_NOSIGNAL);
        context.lineReader().readLn();
    });
    const std::string path = scratchFile("replay_talking.txt");
    std::ofstream(path, std::ios::binary) << "108 60;90\n11290 140;0\n20280 128;0\n108 60;90\n";
    for (const char* rate : {"60", "0"}) {
        SCOPED_TRACE(rate);
        std::ostringstream o, e;
        const std::vector<std::string> args = {"replay", path,        "--rate", rate,
                                               "--host", "127.0.0.1", "--port", std::to_string(talking.port())};
        EXPECT_EQ(runFeed(args, o, e), 1);
        EXPECT_EQ(e.str(), "tankduel-feed: replay: the server sent data, which it never should\n");
    }
    std::remove(path.c_str());
}

// The server closes at the first line, one the check lets through (as a
// server with another decimal symbol would). The file is far larger than the
// sockets' buffers, so the replay sees its sends fail, and says after how
// many of its lines (those the socket took) the server closed.
TEST_F(FeedModesTest, ReplayReportsAServerThatClosedBeforeTheEnd) {
    listener.failOn("108 60;90");
    const std::string path = scratchFile("replay_long.txt");
    const std::string padded = "11290 " + std::string(1000, ' ') + "140;0\n";
    constexpr long kLines = 32 * 1024; // 32 MiB
    {
        std::ofstream file(path, std::ios::binary);
        file << "108 60;90\n";
        for (long i = 1; i < kLines; ++i)
            file << padded;
    }
    EXPECT_EQ(feed({"replay", path, "--rate", "0"}), 1);
    long written = -1;
    EXPECT_EQ(std::sscanf(err.c_str(), "tankduel-feed: replay: the server closed after %ld lines", &written), 1) << err;
    EXPECT_GE(written, 1);
    EXPECT_LT(written, kLines);
    EXPECT_EQ(listener.lines(), std::vector<std::string>{"108 60;90"});
    std::remove(path.c_str());
}

TEST_F(FeedModesTest, DemoPlaysEachSideOnItsOwnConnectionOneTankLinePerTick) {
    ASSERT_EQ(feed({"demo", "--seconds", "0.5", "--decimal", ","}), 0) << err;
    long ticks = 0;
    ASSERT_EQ(std::sscanf(out.c_str(), "demo: %ld ticks", &ticks), 1) << out;
    ASSERT_GE(ticks, 1);
    // The server ends a connection only after its last line: then all are here.
    ASSERT_TRUE(waitUntil([&] { return listener.connectionCount() == 0; }));
    auto all = connections();
    ASSERT_EQ(all.size(), 2u);
    std::set<char> players;
    for (const auto& lines : all) {
        long tankLines = 0;
        for (const std::string& line : lines) {
            ASSERT_GE(line.size(), 2u);
            EXPECT_EQ(line[0], lines.front()[0]) << "one player per connection: " << line;
            EXPECT_EQ(line.find('.'), std::string::npos) << "comma fractions only: " << line;
            tankLines += line[1] == '0';
        }
        EXPECT_EQ(tankLines, ticks) << "one tank line a tick";
        players.insert(lines.front()[0]);
    }
    EXPECT_EQ(players, (std::set<char>{'1', '2'}));
}

TEST_F(FeedModesTest, IdleHoldsItsConnectionsAndStopsOnceTheServerClosedThemAll) {
    int status = -1;
    // Far longer than CTest lets the test run: only the server's close can end it.
    std::thread idle([&] { status = feed({"idle", "--connections", "25", "--seconds", "86400"}); });
    EXPECT_TRUE(waitUntil([&] { return listener.connectionCount() == 25; }));
    const auto closing = std::chrono::steady_clock::now();
    listener.stop();
    idle.join();
    std::printf("[  figures ] idle stopped %.3f s after the server closed its connections\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - closing).count());
    EXPECT_EQ(status, 0) << err;
    EXPECT_NE(out.find("open 25 connections"), std::string::npos) << out;
    EXPECT_NE(out.find("the server closed 25 of them"), std::string::npos) << out;
    EXPECT_TRUE(connections().empty()); // nothing was sent
}

} // namespace
} // namespace tankduel
