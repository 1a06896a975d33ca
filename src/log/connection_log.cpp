#include "src/log/connection_log.h"

#include "src/feed/line_verdict.h"

#include <csignal>
#include <pthread.h>
#include <vector>

namespace tankduel {

namespace {

ConnectionLog::Clock steadySinceNow() {
    return [start = std::chrono::steady_clock::now()] { return std::chrono::steady_clock::now() - start; };
}

} // namespace

ConnectionLog::ConnectionLog(Sink sink, Clock clock, std::size_t queueEnds, GiveUp giveUp)
    : sink_(std::move(sink)), clock_(clock ? std::move(clock) : steadySinceNow()), giveUp_(std::move(giveUp)),
      queue_(queueEnds), thread_([this] { run(); }) {}

ConnectionLog::~ConnectionLog() {
    std::unique_lock lock(lock_);
    stopping_ = true;
    wake_.notify_one();
    if (giveUp_ && !finishedWake_.wait_for(lock, kExitPatience, [this] { return finished_; }))
        giveUp_();
    lock.unlock();
    thread_.join();
}

void ConnectionLog::push(const ConnectionEnd& end) noexcept {
    {
        std::lock_guard lock(lock_);
        queue_.push(end); // a full queue counts it as lost
    }
    wake_.notify_one();
}

void ConnectionLog::listening(const ListenerStart& start) {
    {
        std::lock_guard lock(lock_);
        start_ = start;
    }
    wake_.notify_one();
}

void ConnectionLog::run() {
#ifdef SIGPIPE // none on Windows, where such a write only fails
    // A pipe whose reader went away fails the write instead of ending the server.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
#endif
    try {
        writeAll();
    } catch (...) {
        // Out of memory, or a sink that failed: the log ends, the server goes on.
    }
    std::lock_guard lock(lock_);
    finished_ = true;
    finishedWake_.notify_all();
}

void ConnectionLog::writeAll() {
    std::vector<ConnectionEnd> taken;
    taken.reserve(queue_.capacity()); // taking the queue then never allocates
    std::unique_lock lock(lock_);
    wake_.wait(lock, [this] { return start_.has_value() || stopping_; });
    if (start_) {
        const ListenerStart start = *start_;
        lock.unlock();
        sink_(listeningText(start.v4Port, start.v6Port, decimalSymbolText(start.decimalSymbol)));
        lock.lock();
    }
    const auto ready = [this] { return !queue_.empty() || queue_.lostAny() || stopping_; };
    for (;;) {
        // A pending summary is due when the next second begins, ends or not.
        if (limit_.summaryDue())
            wake_.wait_for(lock, untilNextSecond(), ready);
        else
            wake_.wait(lock, ready);
        taken.clear();
        queue_.takeAll(taken);
        const UnloggedEnds lost = queue_.takeLost();
        // Everything pushed before the stop request is in `taken` now.
        const bool last = stopping_;
        lock.unlock();

        limit_.lose(lost);
        if (const auto summary = limit_.enter(currentSecond()))
            writeSummary(*summary);
        for (const ConnectionEnd& end : taken) {
            if (const auto summary = limit_.enter(currentSecond()))
                writeSummary(*summary);
            if (limit_.admit(end) && !sink_(peerText(end.peer) + ": " + endText(end))) {
                UnloggedEnds unwritten;
                unwritten.count(end);
                limit_.lose(unwritten);
            }
        }
        if (last)
            break;
        lock.lock();
    }
    if (const auto summary = limit_.finish())
        sink_(unloggedText(*summary));
}

void ConnectionLog::writeSummary(const UnloggedEnds& summary) {
    if (!sink_(unloggedText(summary)))
        limit_.lose(summary);
}

std::int64_t ConnectionLog::currentSecond() const {
    return std::chrono::duration_cast<std::chrono::seconds>(clock_()).count();
}

std::chrono::nanoseconds ConnectionLog::untilNextSecond() const {
    const std::chrono::nanoseconds next = std::chrono::seconds(limit_.second() + 1);
    const std::chrono::nanoseconds now = clock_();
    return next > now ? next - now : std::chrono::nanoseconds(0);
}

} // namespace tankduel
