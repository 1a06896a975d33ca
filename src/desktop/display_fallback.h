#pragma once
// Where no display can be opened, a program with a window runs on Qt's
// offscreen platform instead of failing: the server still listens and scores,
// the play client still plays through the keys a test sends.

namespace tankduel {

// Unless a display, a Wayland display, a platform (QT_QPA_PLATFORM) or a
// "-platform" argument is given, selects the offscreen platform and says so
// in one line on stderr, naming `program`. Call before the application object
// exists.
void useOffscreenWithoutDisplay(const char* program, int argc, char** argv);

} // namespace tankduel
