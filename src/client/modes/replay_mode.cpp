// replay: the lines of a file, in order, at a steady rate, on one connection,
// read as they are sent, so memory stays small whatever the file's size. A
// file that can be read twice (a regular file) is checked first, as the
// server will read it: a line that would close the connection is found
// before anything is sent, since a small file can be sent whole before the
// server closes, and the socket then cannot tell that the server stopped
// early. Input that can be read only once (a pipe, a FIFO, a device) is
// checked as it is sent: the first line that would close the connection is
// not sent, and replay stops there with the same message.

#include "src/client/modes/modes.h"
#include "src/client/modes/replay_input.h"
#include "src/client/net/feed_connection.h"
#include "src/client/process/stop_request.h"
#include "src/client/words/translate.h"
#include "src/ingest/line_check.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace tankduel {

namespace {

constexpr std::size_t kBatchBytes = 64 * 1024;
constexpr auto kSendPatience = std::chrono::seconds(30);
constexpr auto kClosePatience = std::chrono::seconds(30);

struct Input {
    int fd = -1;
    bool readTwice = false; // a regular file: checked before it is sent
    ~Input() {
        if (fd >= 0)
            ::close(fd);
    }
};

void openInput(const std::string& path, Input& input) {
    input.fd = openForReading(path);
    if (input.fd < 0 && errno == EINTR)
        throw Interrupted(); // a FIFO that no writer opened yet
    struct stat status {};
    if (input.fd < 0 || ::fstat(input.fd, &status) != 0)
        throw UsageError(withArgs(trText("Run", "cannot read %1: %2"), {path, std::strerror(errno)}));
    if (S_ISDIR(status.st_mode)) // opens, but cannot be read
        throw UsageError(withArgs(trText("Run", "cannot read %1: %2"), {path, std::strerror(EISDIR)}));
    input.readTwice = S_ISREG(status.st_mode);
}

// The ends of checkLines that are the input's own failure.
void throwIfUnread(InputEnd end, const FileBytes& file, const std::string& path) {
    if (end != InputEnd::ReadFailed)
        return;
    if (file.error() == EINTR)
        throw Interrupted();
    throw UsageError(withArgs(trText("Run", "cannot read %1: %2"), {path, std::strerror(file.error())}));
}

// "line N closes the connection: REASON" for the first line that would
// close the connection, or nothing; reads the file to its end or that line.
std::string firstClosingLine(int fd, const std::string& path, char16_t separator) {
    FileBytes file(fd);
    ReplayInput input(file);
    SceneModel scene;
    std::string closing;
    const InputEnd end = checkLines(input, TFormatSettings{separator}, scene, [&](const LineVerdict& verdict) {
        if (verdict.kind == LineVerdict::Kind::Closes)
            closing = "line " + std::to_string(verdict.number) + " " + verdict.text;
        input.take(input.nextLine().size());
    });
    throwIfUnread(end, file, path);
    return closing;
}

// The first line's verdict, with status 1.
int refuse(std::ostream& err, const std::string& closing) {
    err << "tankduel-feed: replay: " << closing << '\n';
    return 1;
}

// One replay on its connection: the lines handed to it, when each is due,
// what the socket has taken, and how it ends.
class Replay {
public:
    Replay(const FeedOptions& options, std::ostream& err)
        : options_(options), err_(err), connection_(resolveServer(options.host, options.port)), start_(Clock::now()) {}

    // Reads, checks and sends every line; an exit status when the run ends
    // early (a closing line that is not sent, the server's close or data).
    std::optional<int> send(ReplayInput& input, const FileBytes& file);
    // The end of our stream, the server's close and the summary; the exit status.
    int finish(std::ostream& out);

private:
    // Queues bytes as they come, each line when it is due.
    void forward(std::string_view bytes);
    void forwardRest(ReplayInput& input);
    bool waitForTurn();
    void flush();
    std::optional<int> endOf(FeedConnection::Peer peer);

    const FeedOptions& options_;
    std::ostream& err_;
    FeedConnection connection_;
    const Clock::time_point start_;
    SceneModel scene_;              // the check's, from line to line
    std::string closing_;           // the first closing line's verdict
    std::string batch_;             // queued, not yet handed to the socket
    std::int64_t lines_ = 0;        // lines begun
    std::int64_t linesWritten_ = 0; // whole lines the socket took
    bool atLineStart_ = true;
};

std::optional<int> Replay::endOf(FeedConnection::Peer peer) {
    switch (peer) {
    case FeedConnection::Peer::Open:
        return std::nullopt;
    case FeedConnection::Peer::Sent:
        err_ << "tankduel-feed: replay: " << trText("Run", "the server sent data, which it never should") << '\n';
        return 1;
    case FeedConnection::Peer::Closed:
    case FeedConnection::Peer::Reset:
        break;
    }
    if (!closing_.empty())
        return refuse(err_, closing_); // --send-bad: the reason is known, whatever the socket shows
    // The plural form goes by the count, which a line count may outgrow.
    const int count = int(std::min<std::int64_t>(linesWritten_, std::numeric_limits<int>::max()));
    err_ << "tankduel-feed: replay: "
         << withArgs(trText("Run", "the server closed after %1 line(s)", nullptr, count),
                     {std::to_string(linesWritten_)})
         << '\n';
    return 1;
}

void Replay::flush() {
    std::size_t written = 0;
    try {
        connection_.sendAll(batch_, Clock::now() + kSendPatience, &written);
    } catch (const SendError&) {
        linesWritten_ += std::count(batch_.begin(), batch_.begin() + std::ptrdiff_t(written), '\n');
        throw;
    }
    linesWritten_ += std::count(batch_.begin(), batch_.end(), '\n');
    batch_.clear();
}

// Before a line whose time has not come: the lines before it go out, and
// it waits. False when the server closed or sent data meanwhile.
bool Replay::waitForTurn() {
    const auto due = start_ + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(double(lines_) / options_.rate));
    if (due <= Clock::now())
        return true;
    flush();
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
        if (left <= 0)
            return true;
        // Whatever the server does wakes the wait: it only ever closes.
        const int ready = pollUnlessStopped(connection_.fd(), POLLIN, int(std::min<long long>(left, 1000)));
        if (ready < 0 && stopRequested)
            throw Interrupted();
        if (ready > 0)
            return connection_.peek() == FeedConnection::Peer::Open;
    }
}

void Replay::forward(std::string_view bytes) {
    while (!bytes.empty()) {
        if (atLineStart_) {
            if (options_.rate > 0 && !waitForTurn())
                throw SendError(trText("Run", "the server ended the connection"));
            ++lines_;
        }
        const std::size_t lf = bytes.find('\n');
        const std::size_t length = lf == std::string_view::npos ? bytes.size() : lf + 1;
        batch_.append(bytes.substr(0, length));
        atLineStart_ = lf != std::string_view::npos;
        bytes.remove_prefix(length);
        if (batch_.size() >= kBatchBytes)
            flush();
    }
}

// --send-bad, after the first closing line: the rest as it is, unchecked.
void Replay::forwardRest(ReplayInput& input) {
    do {
        forward(input.pending());
        input.take(input.pending().size());
        if (stopRequested)
            throw Interrupted();
    } while (input.readMore());
}

std::optional<int> Replay::send(ReplayInput& input, const FileBytes& file) {
    try {
        const InputEnd end =
            checkLines(input, TFormatSettings{feedDecimalSeparator(options_)}, scene_, [&](const LineVerdict& verdict) {
                if (stopRequested)
                    throw Interrupted();
                if (verdict.kind == LineVerdict::Kind::Closes && closing_.empty())
                    closing_ = "line " + std::to_string(verdict.number) + " " + verdict.text;
                if (closing_.empty() || options_.sendBad) {
                    const std::string_view line = input.nextLine();
                    forward(line);
                    input.take(line.size());
                }
            });
        throwIfUnread(end, file, options_.file);
        if (!closing_.empty() && options_.sendBad)
            forwardRest(input);
        flush();
    } catch (const SendError&) {
        return endOf(connection_.peek() == FeedConnection::Peer::Sent ? FeedConnection::Peer::Sent
                                                                      : FeedConnection::Peer::Closed);
    }
    return std::nullopt;
}

int Replay::finish(std::ostream& out) {
    // The server's end of stream before ours: it stopped while lines came.
    if (const std::optional<int> early = endOf(connection_.peek()))
        return *early;
    connection_.shutdownSending();
    const auto end = connection_.awaitClose(Clock::now() + kClosePatience);
    if (stopRequested)
        throw Interrupted();
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    out << "replay: sent " << lines_ << " lines of " << options_.file << " in " << seconds << " s\n";
    if (!closing_.empty())
        return refuse(err_, closing_);
    if (end == FeedConnection::Peer::Open) {
        err_ << "tankduel-feed: "
             << withArgs(trText("Run", "the server did not close the connection within %1 s of the end"),
                         {std::to_string(std::chrono::seconds(kClosePatience).count())})
             << '\n';
        return 1;
    }
    return end == FeedConnection::Peer::Closed ? 0 : *endOf(end);
}

} // namespace

int runReplay(const FeedOptions& options, std::ostream& out, std::ostream& err) {
    Input input;
    openInput(options.file, input);
    if (input.readTwice) {
        const std::string closing = firstClosingLine(input.fd, options.file, feedDecimalSeparator(options));
        if (!closing.empty() && !options.sendBad)
            return refuse(err, closing);
        if (::lseek(input.fd, 0, SEEK_SET) != 0)
            throw UsageError(withArgs(trText("Run", "cannot read %1 again: %2"), {options.file, std::strerror(errno)}));
    }
    Replay replay(options, err);
    FileBytes file(input.fd);
    ReplayInput bytes(file);
    if (const std::optional<int> ended = replay.send(bytes, file))
        return *ended;
    return replay.finish(out);
}

} // namespace tankduel
