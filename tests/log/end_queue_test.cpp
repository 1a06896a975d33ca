// The bounded queue between the listener's threads and the log's thread.

#include "src/log/end_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace tankduel {
namespace {

// Only the port and kind are set, and the port is what tells ends apart in these tests.
ConnectionEnd endAt(std::uint16_t port, EndKind kind = EndKind::ClientClosed) {
    ConnectionEnd end;
    end.peer.family = AF_INET;
    end.peer.port = port;
    end.kind = kind;
    return end;
}

// Keeps the ends' order, so comparing the result checks the order as well as which ends came out.
std::vector<std::uint16_t> portsOf(const std::vector<ConnectionEnd>& ends) {
    std::vector<std::uint16_t> ports;
    for (const ConnectionEnd& end : ends)
        ports.push_back(end.peer.port);
    return ports;
}

TEST(EndQueue, OldestFirstAcrossTheRingsEnd) {
    EndQueue queue(3);
    std::vector<ConnectionEnd> taken;
    for (std::uint16_t round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Each round has its own ports (round 2 pushes 20 and 21), so an end left from an earlier
        // round would spoil the comparison.
        const std::uint16_t first = round * 10;
        // Two then one more: the ring's start moves on each round.
        EXPECT_TRUE(queue.push(endAt(first)));
        EXPECT_TRUE(queue.push(endAt(first + 1)));
        taken.clear();
        queue.takeAll(taken);
        EXPECT_EQ(portsOf(taken), (std::vector<std::uint16_t>{first, static_cast<std::uint16_t>(first + 1)}));
        EXPECT_TRUE(queue.empty());
    }
    EXPECT_FALSE(queue.lostAny());
}

TEST(EndQueue, AFullQueueCountsTheEndAsLost) {
    EndQueue queue(2);
    EXPECT_TRUE(queue.push(endAt(1)));
    EXPECT_TRUE(queue.push(endAt(2)));
    // Both slots are full, so this push and the next two fail and are counted, not stored.
    EXPECT_FALSE(queue.push(endAt(3, EndKind::NumberFailed)));
    EXPECT_FALSE(queue.push(endAt(4, EndKind::ClientReset)));
    EXPECT_FALSE(queue.push(endAt(5, EndKind::LineTooLong)));
    EXPECT_TRUE(queue.lostAny());

    std::vector<ConnectionEnd> taken;
    queue.takeAll(taken);
    EXPECT_EQ(portsOf(taken), (std::vector<std::uint16_t>{1, 2}));
    const UnloggedEnds lost = queue.takeLost();
    EXPECT_EQ(lost.ends, 3);
    // Of the three lost ends, the NumberFailed and LineTooLong ones count as on a line that does
    // not read; the ClientReset one does not.
    EXPECT_EQ(lost.onUnreadLine, 2);
    EXPECT_FALSE(queue.lostAny());
    EXPECT_EQ(queue.takeLost().ends, 0);
    // Room again once taken.
    EXPECT_TRUE(queue.push(endAt(6)));
}

} // namespace
} // namespace tankduel
