#pragma once
// SIGINT, SIGTERM and SIGHUP close the program's window, as its close button
// does, so a program started from a terminal ends cleanly with Ctrl+C: the
// server's match window, and the play window of tankduel-feed play.

class QWidget;

namespace tankduel {

// Installs the handlers; the first signal closes an open modal box, as its OK
// button would, and asks `window` to close; later ones change nothing. The
// signal handler itself only writes one byte to a pipe that the event loop
// watches. Call on the UI thread after the application object exists.
void closeOnTerminalSignals(QWidget* window);

} // namespace tankduel
