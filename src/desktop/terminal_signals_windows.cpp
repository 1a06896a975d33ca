#include "src/desktop/terminal_signals.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <windows.h>

namespace tankduel {

namespace {

QPointer<QWidget> signalledWindow;
std::atomic<bool> closing{false};

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI onConsoleEvent(DWORD event) {
    if (!closing.exchange(true))
        QMetaObject::invokeMethod(
            signalledWindow.data(),
            [] {
                if (signalledWindow)
                    closeForTerminalSignal(signalledWindow);
            },
            Qt::QueuedConnection);
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
        return TRUE; // handled: the program ends by itself
    // Closing the console, logoff and shutdown end the process once this
    // returns: wait here while the window closes and main returns, which
    // ends the process with its own status (the system waits a few seconds).
    Sleep(INFINITE);
    return TRUE;
}

} // namespace

void closeOnTerminalSignals(QWidget* window) {
    signalledWindow = window;
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

} // namespace tankduel
