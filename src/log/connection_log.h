#pragma once
// The log of connection ends, kept off the listener's threads: a worker (or
// the accepting thread) only copies the plain record into a bounded queue,
// and this log's one thread formats each end and hands the line to a sink.
// Lines, with the wording of tankduel-feed listen:
//   listening on 0.0.0.0:1234, [::]:1234; decimal symbol ',' (from de_DE.UTF-8)
//   PEER: ended: client closed; 3 applied, 1 ignored, 2 hits
//   PEER: closed at line 4: REASON; 3 applied, 1 ignored, 2 hits
//   PEER: dropped: no thread (EAGAIN)
//   N connection ends not logged (M on a line that does not read)
// At most EndLineLimit::kLinesPerSecond end lines a second; ends beyond
// them, that found the queue full, or whose line could not be written, are
// summed in the summary line, at most one a second; a summary that could not
// be written is added to the next.

#include "src/feed/connection_end.h"
#include "src/feed/decimal_separator.h"
#include "src/log/end_line_limit.h"
#include "src/log/end_queue.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tankduel {

// What the listener's first line names.
struct ListenerStart {
    std::uint16_t v4Port = 0;
    std::uint16_t v6Port = 0; // 0: no IPv6 listener
    UserDecimalSeparator decimalSymbol;
};

class ConnectionLog {
public:
    // Writes one line, without its line end; called on the log's thread only.
    // False when the line could not be written: it is dropped and counted.
    using Sink = std::function<bool(const std::string& line)>;
    // Makes a sink that waits for its descriptor stop waiting, and fail from
    // now on; any thread.
    using GiveUp = std::function<void()>;
    // Time since the log started; the default reads the steady clock.
    using Clock = std::function<std::chrono::nanoseconds()>;
    static constexpr std::size_t kQueueEnds = 256;
    // How long the exit waits for the sink before giving up on it.
    static constexpr std::chrono::milliseconds kExitPatience{500};

    // Starts the log's thread, which writes nothing before listening().
    // Throws std::system_error when no thread can be made.
    explicit ConnectionLog(Sink sink, Clock clock = {}, std::size_t queueEnds = kQueueEnds, GiveUp giveUp = {});
    // Writes every end still queued (within the limit), then a summary of the
    // ends unlogged since the last one, if any, and ends the thread. Stop the
    // listener first: an end pushed after this has begun may go unlogged.
    // With `giveUp`, a sink still writing kExitPatience after the call is
    // given up on, and what is left goes unwritten.
    ~ConnectionLog();
    ConnectionLog(const ConnectionLog&) = delete;
    ConnectionLog& operator=(const ConnectionLog&) = delete;

    // Any thread; never waits for writing, never allocates: when the queue
    // is full, the end only counts as unlogged.
    void push(const ConnectionEnd& end) noexcept;
    // The listener is active: its line goes first, then the ends, those
    // queued before this call included. Once.
    void listening(const ListenerStart& start);

private:
    void run();
    void writeAll();
    // Writes the summary; when the sink fails, its ends wait for the next.
    void writeSummary(const UnloggedEnds& summary);
    std::int64_t currentSecond() const;
    // Time until the next second after the limit's current one begins.
    std::chrono::nanoseconds untilNextSecond() const;

    const Sink sink_;
    const Clock clock_;
    const GiveUp giveUp_;
    EndLineLimit limit_; // the log's thread only

    std::mutex lock_;
    std::condition_variable wake_;
    EndQueue queue_;                     // guarded by lock_
    std::optional<ListenerStart> start_; // guarded by lock_
    bool stopping_ = false;              // guarded by lock_
    bool finished_ = false;              // guarded by lock_
    std::condition_variable finishedWake_;

    // Last: it starts once the rest exists.
    std::thread thread_;
};

} // namespace tankduel
