// bench: K connections each stream N copies of one line as fast as the
// server takes them, end their stream and wait for the server's close. The
// server closes only after it has handled every line, so the time from the
// first byte to the last close is the time the server took for all of them.

#include "src/client/modes/modes.h"
#include "src/client/net/feed_connection.h"
#include "src/client/process/input_bytes.h"
#include "src/client/process/stop_request.h"
#include "src/client/words/translate.h"
#include "src/ingest/line_check.h"

#include <condition_variable>
#include <iomanip>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace tankduel {

namespace {

// Big enough that a send is rarely cut short, small enough to stay in cache.
constexpr std::size_t kChunkBytes = 256 * 1024;

// Holds every thread until all have come and the one that opens it has
// too, as std::barrier would: mingw-w64's libstdc++ 12 waits on its barrier
// without a futex and can miss the wake-up, leaving a thread held for good.
class StartGate {
public:
    explicit StartGate(std::size_t threads) : waiting_(threads) {}
    // A thread's arrival; it waits for the gate to open.
    void arriveAndWait() {
        std::unique_lock lock(mutex_);
        --waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    // Waits for every thread, then lets them all go.
    void open() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return waiting_ == 0; });
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t waiting_;
    bool open_ = false;
};

struct Result {
    FeedConnection::Peer end = FeedConnection::Peer::Open;
    std::string failure;
};

void stream(FeedConnection& connection, const std::string& chunk, std::int64_t linesPerChunk, std::int64_t lines,
            std::size_t lineBytes, Clock::time_point deadline, Result& result) {
    try {
        for (std::int64_t left = lines; left > 0;) {
            std::int64_t now = std::min(left, linesPerChunk);
            connection.sendAll(std::string_view(chunk).substr(0, static_cast<std::size_t>(now) * lineBytes), deadline);
            left -= now;
        }
        connection.shutdownSending();
        result.end = connection.awaitClose(deadline);
    } catch (const FeedError& error) {
        result.failure = error.what();
    }
}

// Refuses a line the server would close the connection on, or ignore:
// either way the figures would measure nothing the line protocol does.
void checkBenchLine(const FeedOptions& options, const std::string& line) {
    TextBytes source(line);
    SceneModel scene;
    std::string refusal;
    checkLines(source, TFormatSettings{feedDecimalSeparator(options)}, scene, [&](const LineVerdict& verdict) {
        if (verdict.kind == LineVerdict::Kind::Closes)
            refusal = withArgs(trText("Run", "bench: the --line %1"), {verdict.text});
        else if (verdict.kind == LineVerdict::Kind::Ignored)
            refusal = withArgs(trText("Run", "bench: the --line would be %1"), {verdict.text});
    });
    if (!refusal.empty())
        throw UsageError(refusal);
}

std::string secondsText(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// Says what went wrong on each connection that did not end with the
// server's orderly close; true when none.
bool allClosedInOrder(const std::vector<Result>& results, const FeedOptions& options, std::ostream& err) {
    int failed = 0;
    for (const Result& result : results) {
        if (!result.failure.empty())
            err << "tankduel-feed: " << result.failure << '\n';
        else if (result.end == FeedConnection::Peer::Open)
            err << "tankduel-feed: "
                << withArgs(trText("Run", "the server did not close within %1 s"),
                            {secondsText(options.timeoutSeconds)})
                << '\n';
        else if (result.end == FeedConnection::Peer::Reset)
            err << "tankduel-feed: " << trText("Run", "the server reset a connection before taking every line") << '\n';
        else if (result.end == FeedConnection::Peer::Sent)
            err << "tankduel-feed: " << trText("Run", "the server sent data, which it never should") << '\n';
        else
            continue;
        ++failed;
    }
    return failed == 0;
}

} // namespace

int runBench(const FeedOptions& options, std::ostream& out, std::ostream& err) {
    const std::string line = options.line + '\n';
    checkBenchLine(options, line);
    std::string chunk;
    while (chunk.size() + line.size() <= kChunkBytes || chunk.empty())
        chunk += line;
    const std::int64_t linesPerChunk = static_cast<std::int64_t>(chunk.size() / line.size());

    const auto addresses = resolveServer(options.host, options.port);
    std::vector<FeedConnection> connections;
    connections.reserve(static_cast<std::size_t>(options.clients));
    for (int i = 0; i < options.clients; ++i)
        connections.emplace_back(addresses);

    std::vector<Result> results(connections.size());
    std::vector<std::thread> threads;
    StartGate ready(connections.size());
    Clock::time_point deadline;
    for (std::size_t i = 0; i < connections.size(); ++i)
        threads.emplace_back([&, i] {
            ready.arriveAndWait();
            stream(connections[i], chunk, linesPerChunk, options.lines, line.size(), deadline, results[i]);
        });
    const auto start = Clock::now();
    deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.timeoutSeconds));
    ready.open(); // after deadline is set: the gate's lock orders it for every thread
    for (auto& thread : threads)
        thread.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (stopRequested)
        throw Interrupted(); // the connections' ends tell nothing then

    if (!allClosedInOrder(results, options, err))
        return 1;

    const std::int64_t total = options.lines * options.clients;
    std::ostringstream figures;
    figures << "lines " << total << '\n'
            << "seconds " << std::fixed << std::setprecision(4) << seconds << '\n'
            << "lines_per_second " << std::setprecision(0) << double(total) / seconds << '\n';
    out << figures.str();
    return 0;
}

} // namespace tankduel
