/*
 * Implements the flood tests' watchers. Two readers of /proc give resident memory and the UI
 * thread's run-queue time, and two event filters note paint moments and painted scores on the UI
 * thread. Two background threads, a 2 ms stall probe and a 10 ms RSS sampler, run from
 * construction until their destructors set stop_ and join. measurePaintGaps ties these together:
 * it cuts a PaintClock's moments into gaps and asks the StallProbe whether the machine itself
 * stalled in each.
 */
#include "tests/hostile/watchers.h"

#include "src/window/score_label.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tankduel::testing {

std::size_t residentBytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    // An unreadable file, or one with no VmRSS line, leaves kib at 0, so the result is 0.
    if (!status)
        return 0;
    char line[256];
    std::size_t kib = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %zu kB", &kib) == 1)
            break;
    std::fclose(status);
    return kib * 1024;
}

UiMoment UiMoment::now() {
    UiMoment moment;
    moment.at = Clock::now();
    // "time on a processor, time waiting for one, time slices", in ns.
    if (std::FILE* stats = std::fopen("/proc/thread-self/schedstat", "r")) {
        unsigned long long ran = 0, waited = 0;
        // Only the second field, the run-queue wait, is kept; the first is read just to reach it.
        if (std::fscanf(stats, "%llu %llu", &ran, &waited) == 2)
            moment.waitedForCpuNs = waited;
        std::fclose(stats);
    }
    return moment;
}

PaintClock::PaintClock(QWidget* widget) {
    paints_.reserve(1 << 16);
    widget->installEventFilter(this);
}

bool PaintClock::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint)
        paints_.push_back(UiMoment::now());
    // Returning false lets the paint go on to the widget unchanged.
    return false;
}

PaintedScores::PaintedScores(ScoreLabel* label1, ScoreLabel* label2) : label1_(label1), label2_(label2) {
    label1->installEventFilter(this);
    label2->installEventFilter(this);
}

bool PaintedScores::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs right before the label paints the text it holds now.
    if (event->type() != QEvent::Paint)
        return false;
    // A label text that is not a number gives 0 here.
    if (watched == label1_)
        red_ = label1_->text().toInt();
    else if (watched == label2_)
        blue_ = label2_->text().toInt();
    ++paints_;
    return false;
}

StallProbe::StallProbe() {
    wakes_.reserve(1 << 16);
    // The first entry is the construction time, so a probe that never wakes still has a start to
    // measure from.
    wakes_.push_back(Clock::now());
    thread_ = std::thread([this] {
        while (!stop_) {
            std::this_thread::sleep_for(Millis(2));
            std::lock_guard lock(lock_);
            wakes_.push_back(Clock::now());
        }
    });
}

StallProbe::~StallProbe() {
    stop_ = true;
    thread_.join();
}

Millis StallProbe::longestStallWithin(Clock::time_point from, Clock::time_point to) const {
    std::lock_guard lock(lock_);
    Clock::duration longest{0};
    // A gap counts when it overlaps (from, to): wakes at 10 and 30 ms with from 25 and to 40 give
    // a 20 ms gap.
    for (std::size_t i = 1; i < wakes_.size(); ++i)
        if (wakes_[i] > from && wakes_[i - 1] < to)
            longest = std::max(longest, wakes_[i] - wakes_[i - 1]);
    // A probe that has not woken since `to` may be stalled right now.
    if (!wakes_.empty() && wakes_.back() < to)
        longest = std::max(longest, to - wakes_.back());
    return std::chrono::duration_cast<Millis>(longest);
}

RssSampler::RssSampler() {
    peak_ = residentBytes();
    thread_ = std::thread([this] {
        while (!stop_) {
            std::size_t now = residentBytes();
            // Only this thread writes peak_, so the read and the store cannot lose a higher value.
            if (now > peak_)
                peak_ = now;
            std::this_thread::sleep_for(Millis(10));
        }
    });
}

RssSampler::~RssSampler() {
    stop_ = true;
    thread_.join();
}

PaintGaps measurePaintGaps(const std::vector<UiMoment>& paints, const UiMoment& from, Clock::time_point to,
                           const UiMoment& end, const StallProbe& probe, Millis machineStall) {
    // Edges are from, every paint strictly between from and end, then end, so zero paints leave
    // the single gap from to end.
    std::vector<UiMoment> edges{from};
    for (const UiMoment& paint : paints)
        if (paint.at > from.at && paint.at < end.at)
            edges.push_back(paint);
    edges.push_back(end);

    PaintGaps gaps;
    gaps.paints = edges.size() - 2;
    for (std::size_t i = 1; i < edges.size(); ++i) {
        const UiMoment& a = edges[i - 1];
        const UiMoment& b = edges[i];
        // Gaps that start after to are skipped except the final one: with to 100, paints at 90,
        // 110 and 130, and end 150, the gap 110 to 130 is dropped and 130 to 150 is kept.
        if (a.at > to && i + 1 < edges.size())
            continue;
        const auto gap = std::chrono::duration_cast<Millis>(b.at - a.at);
        const auto waited =
            std::chrono::duration_cast<Millis>(std::chrono::nanoseconds(b.waitedForCpuNs - a.waitedForCpuNs));
        const Millis stall = probe.longestStallWithin(a.at, b.at);
        if (gap > gaps.longest) {
            gaps.longest = gap;
            gaps.waitedForCpuInLongest = waited;
            gaps.probeStallInLongest = stall;
        }
        if (stall < machineStall)
            gaps.longestCharged = std::max(gaps.longestCharged, gap - std::min(gap, waited));
    }
    return gaps;
}

} // namespace tankduel::testing
