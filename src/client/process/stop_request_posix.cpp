#include "src/client/process/stop_request.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace tankduel {

static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);

namespace {

int wakePipe[2] = {-1, -1};

void wake() {
    const int saved = errno;
    const char byte = 1;
    // Non-blocking: once a byte is in, more add nothing.
    [[maybe_unused]] const ssize_t ignored = wakePipe[1] >= 0 ? ::write(wakePipe[1], &byte, 1) : 0;
    errno = saved;
}

extern "C" void onStopSignal(int signal) {
    int none = 0;
    stopSignal.compare_exchange_strong(none, signal);
    stopRequested.store(true);
    wake();
}

sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

} // namespace

void stopOnInterrupt() {
    if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        wakePipe[0] = wakePipe[1] = -1; // waits then wake at their next check only
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocked poll, read or send returns, and the loop sees the flag.
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

void requestStop() {
    stopRequested.store(true);
    wake();
}

int stopWakeFd() {
    return wakePipe[0];
}

int pollUnlessStopped(int fd, short events, int timeoutMilliseconds) {
    pollfd fds[] = {{fd, events, 0}, {stopWakeFd(), POLLIN, 0}};
    if (stopRequested) {
        errno = EINTR;
        return -1;
    }
    const int n = ::poll(fds, 2, timeoutMilliseconds);
    if (stopRequested) {
        errno = EINTR;
        return -1;
    }
    return n < 0 ? n : (fds[0].revents != 0 ? 1 : 0);
}

int pollStreamUnlessStopped(int fd, short events, int timeoutMilliseconds) {
    return pollUnlessStopped(fd, events, timeoutMilliseconds);
}

HeldStopSignals::HeldStopSignals() {
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, &previous_);
}

HeldStopSignals::~HeldStopSignals() {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void HeldStopSignals::wait() {
    // Checking the flag and waiting cannot miss a signal: it stays pending
    // until ppoll lets it in; a request from a thread wakes the poll.
    sigset_t open = previous_;
    sigdelset(&open, SIGINT);
    sigdelset(&open, SIGTERM);
    pollfd woken{stopWakeFd(), POLLIN, 0};
    while (!stopRequested)
        ::ppoll(&woken, 1, nullptr, &open);
}

} // namespace tankduel
