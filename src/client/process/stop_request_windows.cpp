#include "src/client/process/stop_request.h"
#include "src/feed/wake_signal.h"

#include <cerrno>
#include <chrono>
#include <io.h>
#include <windows.h>

namespace tankduel {

static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);

namespace {

// Made by stopOnInterrupt(), before any thread waits on it; never freed, as
// the event handler may still run while the process ends.
WakeSignal* stopWake = nullptr;

// Runs on a thread the system starts for the event.
BOOL WINAPI onConsoleEvent(DWORD event) {
    const bool interrupt = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
    int none = 0;
    stopSignal.compare_exchange_strong(none, interrupt ? SIGINT : SIGTERM);
    stopRequested.store(true);
    if (stopWake != nullptr)
        stopWake->raise();
    if (interrupt)
        return TRUE;
    // The system ends the process once this returns: wait here for main to
    // end it first, with its own status (the system waits a few seconds).
    Sleep(INFINITE);
    return TRUE;
}

int stopped() {
    errno = EINTR;
    return -1;
}

} // namespace

void stopOnInterrupt() {
    if (stopWake == nullptr)
        stopWake = new WakeSignal;
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void requestStop() {
    stopRequested.store(true);
    if (stopWake != nullptr)
        stopWake->raise();
}

int stopWakeFd() {
    return stopWake != nullptr && stopWake->valid() ? int(stopWake->entry().fd) : -1;
}

int pollUnlessStopped(int fd, short events, int timeoutMilliseconds) {
    if (stopRequested)
        return stopped();
    pollfd fds[2];
    std::size_t count = 0;
    if (fd >= 0)
        fds[count++] = pollEntry(fd, events);
    if (stopWakeFd() >= 0)
        fds[count++] = stopWake->entry();
    int n = 0;
    if (count > 0) {
        std::optional<std::chrono::nanoseconds> timeout;
        if (timeoutMilliseconds >= 0)
            timeout = std::chrono::milliseconds(timeoutMilliseconds);
        n = pollSockets(fds, count, timeout);
    } else {
        Sleep(timeoutMilliseconds < 0 ? INFINITE : DWORD(timeoutMilliseconds));
    }
    if (stopRequested)
        return stopped();
    if (n < 0)
        errno = EIO;
    return n < 0 ? n : (fd >= 0 && fds[0].revents != 0 ? 1 : 0);
}

int pollStreamUnlessStopped(int fd, short events, int timeoutMilliseconds) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (stopRequested)
            return stopped();
        DWORD waiting = 0;
        if (!(events & POLLIN) || GetFileType(handle) != FILE_TYPE_PIPE ||
            !PeekNamedPipe(handle, nullptr, 0, nullptr, &waiting, nullptr) || waiting > 0)
            return 1; // a read or write will not wait, or will fail at once
        const auto waited = std::chrono::steady_clock::now() - start;
        if (timeoutMilliseconds >= 0 && waited >= std::chrono::milliseconds(timeoutMilliseconds))
            return 0;
        // A pipe cannot be waited on with the stop request: look again soon.
        pollUnlessStopped(-1, 0, 10);
    }
}

HeldStopSignals::HeldStopSignals() = default;

HeldStopSignals::~HeldStopSignals() = default;

void HeldStopSignals::wait() {
    while (!stopRequested)
        pollUnlessStopped(-1, 0, -1);
}

} // namespace tankduel
