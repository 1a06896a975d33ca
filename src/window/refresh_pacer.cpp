#include "src/window/refresh_pacer.h"

namespace tankduel {

RefreshPacer::RefreshPacer(std::function<void()> refresh, std::function<std::chrono::nanoseconds()> frameLength)
    : refresh_(std::move(refresh)), frameLength_(std::move(frameLength)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RefreshPacer::frameTimerFired);
}

void RefreshPacer::request() {
    // Only the first request after a refresh queues a call; the rest ride on it.
    if (pending_.exchange(true))
        return;
    try {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (pending_.load()) // else refreshNow() ran in the meantime
                    refreshWhenDue();
            },
            Qt::QueuedConnection);
    } catch (...) {
        // Nothing is queued, so nothing would ever clear the flag.
        pending_.store(false);
        throw;
    }
}

void RefreshPacer::refreshNow() {
    timer_.stop();
    // Cleared before the refresh copies the scene: a change made after the
    // copy requests anew.
    pending_.store(false);
    lastRefresh_ = clock_();
    refresh_();
}

void RefreshPacer::frameTimerFired() {
    if (pending_.load())
        refreshWhenDue();
}

void RefreshPacer::refreshWhenDue() {
    using namespace std::chrono;
    const nanoseconds rest = lastRefresh_ ? *lastRefresh_ + frameLength_() - clock_() : nanoseconds(0);
    if (rest <= nanoseconds(0))
        refreshNow();
    else
        timer_.start(ceil<milliseconds>(rest));
}

} // namespace tankduel
