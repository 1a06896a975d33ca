#pragma once
// What the flood tests watch besides the scores counted: the scores the
// window painted, when the playing field paints, whether the machine itself
// stalled meanwhile, and resident memory.

#include <QObject>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class QWidget;

namespace tankduel {
class ScoreLabel;
}

namespace tankduel::testing {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

// VmRSS of this process, in bytes.
std::size_t residentBytes();

// A moment on the UI thread, with how long that thread had so far been ready
// to run but waiting for a processor (the scheduler's run-queue time).
struct UiMoment {
    Clock::time_point at;
    std::uint64_t waitedForCpuNs = 0;
    static UiMoment now(); // call on the UI thread
};

// Notes every paint of one widget. UI thread only.
class PaintClock : public QObject {
public:
    explicit PaintClock(QWidget* widget);
    const std::vector<UiMoment>& paints() const { return paints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<UiMoment> paints_;
};

// The score each label showed at its latest paint (-1 before its first),
// noted by the UI thread and read from any thread.
class PaintedScores : public QObject {
public:
    PaintedScores(ScoreLabel* label1, ScoreLabel* label2);
    const std::atomic<int>& red() const { return red_; }
    const std::atomic<int>& blue() const { return blue_; }
    std::size_t paints() const { return paints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScoreLabel* label1_;
    ScoreLabel* label2_;
    std::atomic<int> red_{-1};
    std::atomic<int> blue_{-1};
    std::atomic<std::size_t> paints_{0};
};

// A thread that asks to wake every 2 ms and keeps the times at which it did.
// A pause it shares with the UI thread is the machine's (other processes, a
// starved CPU), not the window's: a UI thread that is busy or blocked leaves
// this thread running.
class StallProbe {
public:
    StallProbe();
    ~StallProbe();
    // The longest time without a wake-up that overlaps [from, to].
    Millis longestStallWithin(Clock::time_point from, Clock::time_point to) const;

private:
    std::atomic<bool> stop_{false};
    mutable std::mutex lock_;
    std::vector<Clock::time_point> wakes_;
    std::thread thread_;
};

// The largest VmRSS seen, sampled every 10 ms until it is destroyed.
class RssSampler {
public:
    RssSampler();
    ~RssSampler();
    std::size_t peak() const { return peak_.load(); }

private:
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> peak_{0};
    std::thread thread_;
};

struct PaintGaps {
    std::size_t paints = 0;
    Millis longest{0}; // as the clock on the wall saw it
    Millis waitedForCpuInLongest{0};
    Millis probeStallInLongest{0};
    Millis longestCharged{0}; // what the window itself took
};

// The gaps between paints from `from` (a moment when the UI thread started
// running its event loop) on, up to the last paint after `to`, and from that
// paint to `end`. No paint at all makes one gap of the whole time. What a gap
// charges to the window is its length less the time the UI thread stood
// ready without a processor (other threads and processes had it); nothing
// when the probe stalled `machineStall` or more in it (the whole machine
// stopped). A UI thread that is busy or blocked is charged in full.
PaintGaps measurePaintGaps(const std::vector<UiMoment>& paints, const UiMoment& from, Clock::time_point to,
                           const UiMoment& end, const StallProbe& probe, Millis machineStall);

} // namespace tankduel::testing
