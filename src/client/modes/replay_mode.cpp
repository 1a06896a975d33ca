// replay: the lines of a file, in order, at a steady rate, on one connection.
// The file is checked first, as the server will read it: a line that would
// close the connection is found before anything is sent, since a small file
// can be read whole before the server closes, and the socket then cannot
// tell that the server stopped early.

#include "src/client/line_check.h"
#include "src/client/modes/modes.h"
#include "src/client/net/feed_connection.h"
#include "src/client/process/input_bytes.h"
#include "src/client/process/stop_request.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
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

} // namespace

int runReplay(const FeedOptions& options, std::ostream& out, std::ostream& err) {
    std::string bytes = readWholeFile(options.file);
    // Every line goes out with an LF, an unterminated last one too; a CR
    // before the LF is kept, the server drops it.
    if (!bytes.empty() && bytes.back() != '\n')
        bytes += '\n';
    const std::string closing = firstClosingLine(bytes, feedDecimalSeparator(options));
    auto refuse = [&] {
        err << "tankduel-feed: replay: " << closing << '\n';
        return 1;
    };
    if (!closing.empty() && !options.sendBad)
        return refuse();

    FeedConnection connection(resolveServer(options.host, options.port));
    std::size_t written = 0; // bytes the socket took
    std::size_t queued = 0;  // end of the bytes given to it so far
    std::int64_t lines = 0;
    auto serverClosedEarly = [&] {
        if (!closing.empty())
            return refuse(); // --send-bad: the reason is known, whatever the socket shows
        const auto complete = std::count(bytes.begin(), bytes.begin() + std::ptrdiff_t(written), '\n');
        err << "tankduel-feed: replay: " << complete << " lines written before the server closed\n";
        return 1;
    };
    auto sendUpTo = [&](std::size_t end) {
        connection.sendAll(std::string_view(bytes).substr(queued, end - queued), Clock::now() + kSendPatience,
                           &written);
        queued = end;
    };

    const auto start = Clock::now();
    try {
        std::size_t at = 0;
        while (at < bytes.size() && !stopRequested) {
            if (options.rate > 0) {
                const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(double(lines) / options.rate));
                if (due > Clock::now()) {
                    sendUpTo(at);
                    if (connection.peek() != FeedConnection::Peer::Open)
                        return serverClosedEarly();
                    std::this_thread::sleep_until(due);
                }
            }
            at = bytes.find('\n', at) + 1;
            ++lines;
            if (at - queued >= kBatchBytes)
                sendUpTo(at);
        }
        sendUpTo(at);
    } catch (const SendError&) {
        return serverClosedEarly();
    } catch (const FeedError&) {
        if (!closing.empty() && !stopRequested)
            return refuse();
        throw;
    }
    // The server's end of stream before ours: it stopped while lines came.
    if (const auto early = connection.peek();
        early == FeedConnection::Peer::Closed || early == FeedConnection::Peer::Reset)
        return serverClosedEarly();
    connection.shutdownSending();
    const auto end = connection.awaitClose(Clock::now() + kClosePatience);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    out << "replay: sent " << lines << " lines of " << options.file << " in " << seconds << " s\n";
    if (!closing.empty())
        return refuse();
    switch (end) {
    case FeedConnection::Peer::Closed:
        return 0;
    case FeedConnection::Peer::Open:
        err << "tankduel-feed: the server did not close the connection within "
            << std::chrono::seconds(kClosePatience).count() << " s of the end\n";
        return 1;
    case FeedConnection::Peer::Sent:
        err << "tankduel-feed: the server sent data, which it never should\n";
        return 1;
    case FeedConnection::Peer::Reset:
        return serverClosedEarly();
    }
    return 1;
}

} // namespace tankduel
