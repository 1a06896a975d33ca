#pragma once
// A connected TCP pair on 127.0.0.1 for benchmarks of the line reader: the
// same kernel path the server's connections take.

namespace tankduel::bench {

struct LoopbackPair {
    int client = -1; // the sending end
    int server = -1; // the accepted end, handed to LineReader

    LoopbackPair();  // aborts with a message when the loopback cannot connect
    ~LoopbackPair();
    LoopbackPair(const LoopbackPair&) = delete;
    LoopbackPair& operator=(const LoopbackPair&) = delete;

    // Writes every byte from the client end; the reader must leave room.
    void send(const char* bytes, long size) const;
};

} // namespace tankduel::bench
