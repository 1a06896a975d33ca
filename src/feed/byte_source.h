#pragma once
// Where a line reader gets its bytes: a connected socket in the program, a
// scripted source in tests. Used by one thread at a time.

#include <cstddef>

namespace tankduel {

class ByteSource {
public:
    enum class Receive {
        Data,       // at least one byte was received
        Closed,     // the peer closed: nothing more will come
        Failed,     // the receive failed (a reset): nothing more will come
        WouldBlock, // nothing has arrived yet (only when not waiting)
    };

    virtual ~ByteSource() = default;

    // Waits, without time limit, until a receive would not block.
    virtual void waitReadable() = 0;
    // Receives at most `room` bytes into `into`, setting `received`. With
    // `wait`, blocks until something arrives or the end is reached.
    virtual Receive receive(char* into, std::size_t room, bool wait, std::size_t& received) = 0;
};

// A connected stream socket. Receiving never writes and never closes it.
class SocketByteSource final : public ByteSource {
public:
    explicit SocketByteSource(int fd) : fd_(fd) {}
    int fd() const { return fd_; }

    void waitReadable() override;
    Receive receive(char* into, std::size_t room, bool wait, std::size_t& received) override;

private:
    int fd_;
};

} // namespace tankduel
