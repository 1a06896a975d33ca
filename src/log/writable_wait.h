#pragma once
// Waiting until a descriptor the program does not own (its stderr) can take
// a short line, without making that descriptor non-blocking: the flag would
// belong to whoever shares it, the user's terminal included. A wait ends when
// the descriptor is writable, when it is in error (a pipe whose reader went
// away, a descriptor that is not open), or when another thread gives up on
// it, so a writer that nobody reads never holds its owner's exit.

namespace tankduel {

class WritableWait {
public:
    // `fd` is only polled, never changed or closed. Without an eventfd to
    // give up with, wait() never waits at all.
    explicit WritableWait(int fd);
    ~WritableWait();
    WritableWait(const WritableWait&) = delete;
    WritableWait& operator=(const WritableWait&) = delete;

    // True once a line of at most a page can be written without blocking (a
    // pipe or terminal with room, a file); false when the descriptor is in
    // error or after giveUp().
    bool wait();
    // Any thread: every wait, the present one included, returns false from
    // now on.
    void giveUp();

private:
    int fd_;
    int giveUpFd_ = -1; // an eventfd, readable once given up
};

} // namespace tankduel
