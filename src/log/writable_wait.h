#pragma once
// Waiting until a descriptor the program does not own (its stderr) can take
// a short line, without making that descriptor non-blocking: the flag would
// belong to whoever shares it, the user's terminal included. A wait ends when
// the descriptor is writable, when it is in error (a pipe whose reader went
// away, a descriptor that is not open), or when another thread gives up on
// it, so a writer that nobody reads never holds its owner's exit. Windows
// cannot poll a console or pipe: there a wait ends at once, true until given up.

#include "src/feed/wake_signal.h"

namespace tankduel {

class WritableWait {
public:
    // `fd` is only polled, never changed or closed. Without a wake-up to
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
    WakeSignal giveUp_; // raised once given up
};

} // namespace tankduel
