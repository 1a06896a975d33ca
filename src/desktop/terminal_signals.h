#pragma once
// SIGINT, SIGTERM and SIGHUP close the program's window, as its close button
// does, so a program started from a terminal ends cleanly with Ctrl+C: the
// server's match window, and the play window of tankduel-feed play. On
// Windows the console's control events do the same: Ctrl+C, Ctrl+Break,
// closing the console, logoff and shutdown (terminal_signals_windows.cpp).

class QWidget;

namespace tankduel {

// Installs the handlers; the first signal closes an open modal box, as its OK
// button would, and asks `window` to close; later ones change nothing. The
// signal handler itself only writes one byte to a pipe that the event loop
// watches. Call on the UI thread after the application object exists.
void closeOnTerminalSignals(QWidget* window);

// What a terminal signal does, on the UI thread: closes an open modal box,
// then the window.
void closeForTerminalSignal(QWidget* window);

} // namespace tankduel
