#pragma once
// The ends waiting for the log's thread: a ring of plain records whose room
// is made at construction, so that adding one never allocates, and a count
// of the ends that found it full. Not locked itself: the log guards it with
// its one lock.

#include "src/feed/connection_end.h"
#include "src/log/end_line_limit.h"

#include <cstddef>
#include <vector>

namespace tankduel {

class EndQueue {
public:
    explicit EndQueue(std::size_t capacity);

    // False when it is full: the end counts as lost instead.
    bool push(const ConnectionEnd& end) noexcept;
    // Appends every queued end to `out`, oldest first, and empties the queue.
    void takeAll(std::vector<ConnectionEnd>& out);
    // The ends lost since the last call.
    UnloggedEnds takeLost() noexcept;

    bool empty() const { return size_ == 0; }
    bool lostAny() const { return lost_.ends > 0; }
    std::size_t capacity() const { return ring_.size(); }

private:
    std::vector<ConnectionEnd> ring_;
    std::size_t first_ = 0;
    std::size_t size_ = 0;
    UnloggedEnds lost_;
};

} // namespace tankduel
