#pragma once
// Paces refreshes to at most one per display frame, and to none while nothing
// changes.
//
// request() may be called from any thread and never blocks: the first request
// after a refresh queues one call to the pacer's thread, which refreshes at
// once when a whole frame has passed since the last refresh and otherwise arms
// the frame timer for the rest of that frame. Requests in between ride on the
// one queued. Everything else runs on the pacer's thread.
//
// The clock is replaceable, so that a test can step time by hand and end a
// frame with frameTimerFired() instead of waiting for the timer.

#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

namespace tankduel {

class RefreshPacer : public QObject {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `refresh` does the work of a refresh; `frameLength` tells how long a
    // display frame lasts now.
    RefreshPacer(std::function<void()> refresh, std::function<std::chrono::nanoseconds()> frameLength);

    // Schedules one refresh. When queuing the call fails, the exception is
    // passed on and a later request tries again.
    void request();
    // Refreshes now, whatever was scheduled; a request made during the
    // refresh schedules the next one.
    void refreshNow();
    // What the frame timer does when it fires: refreshes when a refresh is
    // pending and its frame is over, else waits for the rest of the frame.
    void frameTimerFired();

    // A refresh is requested and has not run: its call is queued or its
    // timer armed.
    bool pending() const { return pending_.load(); }
    bool timerArmed() const { return timer_.isActive(); }
    std::chrono::nanoseconds frameLength() const { return frameLength_(); }
    void setClock(Clock clock) { clock_ = std::move(clock); }

private:
    void refreshWhenDue();

    std::function<void()> refresh_;
    std::function<std::chrono::nanoseconds()> frameLength_;
    Clock clock_ = [] { return std::chrono::steady_clock::now(); };
    std::atomic<bool> pending_{false};
    QTimer timer_;
    std::optional<std::chrono::steady_clock::time_point> lastRefresh_;
};

} // namespace tankduel
