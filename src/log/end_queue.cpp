/*
 * A fixed ring of ends: push() fills it or counts the end as lost, takeAll() drains it oldest
 * first, and takeLost() hands out and clears the lost count.
 */
#include "src/log/end_queue.h"

namespace tankduel {

// A capacity of zero becomes one, so the modulo in push() and takeAll() never divides by zero.
EndQueue::EndQueue(std::size_t capacity) : ring_(capacity > 0 ? capacity : 1) {}

bool EndQueue::push(const ConnectionEnd& end) noexcept {
    if (size_ == ring_.size()) {
        lost_.count(end);
        return false;
    }
    ring_[(first_ + size_) % ring_.size()] = end;
    ++size_;
    return true;
}

void EndQueue::takeAll(std::vector<ConnectionEnd>& out) {
    for (; size_ > 0; --size_) {
        out.push_back(ring_[first_]);
        first_ = (first_ + 1) % ring_.size();
    }
}

UnloggedEnds EndQueue::takeLost() noexcept {
    const UnloggedEnds lost = lost_;
    lost_ = {};
    return lost;
}

} // namespace tankduel
