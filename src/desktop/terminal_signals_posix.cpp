/*
 * Uses a self-pipe. The signal handler writes one byte to a non-blocking pipe, and a
 * QSocketNotifier on the read end runs the close on the UI thread, where Qt calls are allowed.
 */
#include "src/desktop/terminal_signals.h"

#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tankduel {

namespace {

int wakePipe[2] = {-1, -1};

extern "C" void onTerminalSignal(int) {
    // write may change errno, so it is restored and the interrupted code sees its own value.
    const int saved = errno;
    const char byte = 1;
    // The write end is non-blocking, so a full pipe drops the byte instead of stalling the
    // handler.
    [[maybe_unused]] ssize_t ignored = ::write(wakePipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void closeOnTerminalSignals(QWidget* window) {
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the program still works; it just ends the hard way on a signal
    auto* notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window, notifier] {
        char drained[64];
        // Drains every pending byte; the non-blocking read end ends the loop once the pipe is
        // empty.
        while (::read(wakePipe[0], drained, sizeof drained) > 0) {}
        notifier->setEnabled(false); // one close is enough
        closeForTerminalSignal(window);
    });
    struct sigaction action {};
    action.sa_handler = onTerminalSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets calls that a signal interrupts resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace tankduel
