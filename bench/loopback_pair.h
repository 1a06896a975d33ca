#pragma once
// A connected TCP pair on 127.0.0.1 for benchmarks of the line reader: the
// same kernel path the server's connections take.

#include "tests/support/loopback_client.h"

#include <memory>

namespace tankduel::bench {

struct LoopbackPair {
    LoopbackPair(); // aborts with a message when the loopback cannot connect
    ~LoopbackPair();
    LoopbackPair(const LoopbackPair&) = delete;
    LoopbackPair& operator=(const LoopbackPair&) = delete;

    std::unique_ptr<testing::LoopbackClient> client; // the sending end
    int server = -1;                                 // the accepted end, for a LineReader
};

} // namespace tankduel::bench
