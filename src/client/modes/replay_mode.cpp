// replay: the lines of a file, in order, at a steady rate, on one connection.
// The file is checked first, as the server will read it: a line that would
// close the connection is found before anything is sent, since a small file
// can be read whole before the server closes, and the socket then cannot
// tell that the server stopped early.

#include "src/client/modes/modes.h"
#include "src/client/net/feed_connection.h"
#include "src/client/process/input_bytes.h"
#include "src/client/process/stop_request.h"
#include "src/ingest/line_check.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace tankduel {

namespace {

constexpr std::size_t kBatchBytes = 64 * 1024;
constexpr auto kSendPatience = std::chrono::seconds(30);
constexpr auto kClosePatience = std::chrono::seconds(30);

std::string readWholeFile(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) // opens, but cannot be read
        throw UsageError("cannot read " + path + ": " + std::strerror(EISDIR));
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw UsageError("cannot read " + path + ": " + std::strerror(errno));
    std::ostringstream all;
    all << file.rdbuf();
    if (file.bad())
        throw UsageError("cannot read " + path + ": " + std::strerror(errno));
    return all.str();
}

// "line N closes the connection: REASON" for the first line that would
// close the connection, or nothing.
std::string firstClosingLine(std::string_view bytes, char16_t separator) {
    TextBytes source(bytes);
    SceneModel scene;
    std::string closing;
    checkLines(source, TFormatSettings{separator}, scene, [&](const LineVerdict& verdict) {
        if (verdict.kind == LineVerdict::Kind::Closes)
            closing = "line " + std::to_string(verdict.number) + " " + verdict.text;
    });
    return closing;
}

// The first line's verdict, with status 1.
int refuse(std::ostream& err, const std::string& closing) {
    err << "tankduel-feed: replay: " << closing << '\n';
    return 1;
}

// One replay on its connection: what the socket has taken, and how it ends.
class Replay {
public:
    // Connects; `closing` is the first closing line's verdict, or empty.
    Replay(const FeedOptions& options, const std::string& bytes, const std::string& closing, std::ostream& err)
        : options_(options), bytes_(bytes), closing_(closing), err_(err),
          connection_(resolveServer(options.host, options.port)) {}

    // Every line at the rate, until the end or a stop; the exit status when
    // the run ends early.
    std::optional<int> send();
    // The end of our stream, the server's close and the summary; the exit status.
    int finish(std::ostream& out);

private:
    void sendUpTo(std::size_t end);
    bool waitForTurn(std::size_t at);
    int closedEarly();

    const FeedOptions& options_;
    const std::string& bytes_;
    const std::string& closing_;
    std::ostream& err_;
    FeedConnection connection_;
    std::size_t written_ = 0; // bytes the socket took
    std::size_t queued_ = 0;  // end of the bytes given to it so far
    std::int64_t lines_ = 0;
    Clock::time_point start_;
};

int Replay::closedEarly() {
    if (!closing_.empty())
        return refuse(err_, closing_); // --send-bad: the reason is known, whatever the socket shows
    const auto complete = std::count(bytes_.begin(), bytes_.begin() + std::ptrdiff_t(written_), '\n');
    err_ << "tankduel-feed: replay: " << complete << " lines written before the server closed\n";
    return 1;
}

void Replay::sendUpTo(std::size_t end) {
    connection_.sendAll(std::string_view(bytes_).substr(queued_, end - queued_), Clock::now() + kSendPatience,
                        &written_);
    queued_ = end;
}

// Before the line at `at`, when its time has not come: the lines before it go
// out and it waits. False when the server closed meanwhile.
bool Replay::waitForTurn(std::size_t at) {
    const auto due = start_ + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(double(lines_) / options_.rate));
    if (due <= Clock::now())
        return true;
    sendUpTo(at);
    if (connection_.peek() != FeedConnection::Peer::Open)
        return false;
    std::this_thread::sleep_until(due);
    return true;
}

std::optional<int> Replay::send() {
    start_ = Clock::now();
    try {
        std::size_t at = 0;
        while (at < bytes_.size() && !stopRequested) {
            if (options_.rate > 0 && !waitForTurn(at))
                return closedEarly();
            at = bytes_.find('\n', at) + 1;
            ++lines_;
            if (at - queued_ >= kBatchBytes)
                sendUpTo(at);
        }
        sendUpTo(at);
    } catch (const SendError&) {
        return closedEarly();
    } catch (const FeedError&) {
        if (!closing_.empty() && !stopRequested)
            return refuse(err_, closing_);
        throw;
    }
    return std::nullopt;
}

int Replay::finish(std::ostream& out) {
    // The server's end of stream before ours: it stopped while lines came.
    if (const auto early = connection_.peek();
        early == FeedConnection::Peer::Closed || early == FeedConnection::Peer::Reset)
        return closedEarly();
    connection_.shutdownSending();
    const auto end = connection_.awaitClose(Clock::now() + kClosePatience);
    double seconds = std::chrono::duration<double>(Clock::now() - start_).count();

    out << "replay: sent " << lines_ << " lines of " << options_.file << " in " << seconds << " s\n";
    if (!closing_.empty())
        return refuse(err_, closing_);
    switch (end) {
    case FeedConnection::Peer::Closed:
        return 0;
    case FeedConnection::Peer::Open:
        err_ << "tankduel-feed: the server did not close the connection within "
             << std::chrono::seconds(kClosePatience).count() << " s of the end\n";
        return 1;
    case FeedConnection::Peer::Sent:
        err_ << "tankduel-feed: the server sent data, which it never should\n";
        return 1;
    case FeedConnection::Peer::Reset:
        return closedEarly();
    }
    return 1;
}

} // namespace

int runReplay(const FeedOptions& options, std::ostream& out, std::ostream& err) {
    std::string bytes = readWholeFile(options.file);
    // Every line goes out with an LF, an unterminated last one too; a CR
    // before the LF is kept, the server drops it.
    if (!bytes.empty() && bytes.back() != '\n')
        bytes += '\n';
    const std::string closing = firstClosingLine(bytes, feedDecimalSeparator(options));
    if (!closing.empty() && !options.sendBad)
        return refuse(err, closing);
    Replay replay(options, bytes, closing, err);
    if (const std::optional<int> ended = replay.send())
        return *ended;
    return replay.finish(out);
}

} // namespace tankduel
