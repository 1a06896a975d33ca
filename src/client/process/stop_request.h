#pragma once
// A request to stop early, set from a signal handler (Ctrl-C, SIGTERM) or by
// the program itself (standard output failed), and polled by the modes that
// run for a while: each stops at its next check, and a wait that polls
// stopWakeFd() wakes at once. On Windows the console's control events stand
// in for the signals: Ctrl+C and Ctrl+Break as SIGINT, closing the console,
// logoff and shutdown as SIGTERM (stop_request_windows.cpp).

#include <atomic>
#include <csignal>

namespace tankduel {

// Lock-free, so setting it is safe inside a signal handler.
inline std::atomic<bool> stopRequested{false};
// The signal that asked for the stop; 0 while none did.
inline std::atomic<int> stopSignal{0};

// SIGINT and SIGTERM set stopSignal and stopRequested instead of ending the
// process, and make stopWakeFd() readable.
void stopOnInterrupt();

// A stop that no signal asked for; any thread.
void requestStop();

// Readable from the first stop request on, for good; -1 before
// stopOnInterrupt() (a poll skips it).
int stopWakeFd();

// poll(2) of one socket (POSIX: any descriptor; none when -1) that also
// returns, -1 with errno EINTR, once a stop is requested.
int pollUnlessStopped(int fd, short events, int timeoutMilliseconds);

// The same for a file, pipe or terminal (POLLIN or POLLOUT). Windows polls
// sockets only: there a pipe is ready once bytes wait in it or its writer
// has gone, and anything else is always ready.
int pollStreamUnlessStopped(int fd, short events, int timeoutMilliseconds);

// Holds SIGINT and SIGTERM back from the calling thread, and from every
// thread it starts, while it lives, so that wait() alone takes them in.
// Make it before starting the threads.
class HeldStopSignals {
public:
    HeldStopSignals();
    ~HeldStopSignals(); // the thread's signal mask as it was
    HeldStopSignals(const HeldStopSignals&) = delete;
    HeldStopSignals& operator=(const HeldStopSignals&) = delete;

    // Returns once stopRequested is set: by SIGINT or SIGTERM, with the
    // handlers of stopOnInterrupt, or by requestStop() on any thread.
    void wait();

private:
#ifndef _WIN32
    sigset_t previous_;
#endif
};

} // namespace tankduel
