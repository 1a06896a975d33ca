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
// them, or that found the queue full, are summed in the summary line, at
// most one a second.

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
    using Sink = std::function<void(const std::string& line)>;
    // Time since the log started; the default reads the steady clock.
    using Clock = std::function<std::chrono::nanoseconds()>;
    static constexpr std::size_t kQueueEnds = 256;

    // Starts the log's thread, which writes nothing before listening().
    // Throws std::system_error when no thread can be made.
    explicit ConnectionLog(Sink sink, Clock clock = {}, std::size_t queueEnds = kQueueEnds);
    // Writes every end still queued (within the limit), then a summary of the
    // ends unlogged since the last one, if any, and ends the thread. Stop the
    // listener first: an end pushed after this has begun may go unlogged.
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
    std::int64_t currentSecond() const;
    // Time until the next second after the limit's current one begins.
    std::chrono::nanoseconds untilNextSecond() const;

    const Sink sink_;
    const Clock clock_;
    EndLineLimit limit_; // the log's thread only

    std::mutex lock_;
    std::condition_variable wake_;
    EndQueue queue_;                     // guarded by lock_
    std::optional<ListenerStart> start_; // guarded by lock_
    bool stopping_ = false;              // guarded by lock_

    // Last: it starts once the rest exists.
    std::thread thread_;
};

} // namespace tankduel
