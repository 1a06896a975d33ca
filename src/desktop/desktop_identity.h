#pragma once
// What a program's windows tell the desktop about it, so that docks, task
// bars and window switchers show them under their menu entry and with the
// tank: the application name (the class in X11's WM_CLASS, whose instance
// stays the program's name), the desktop entry's name (the Wayland app id)
// and the window icon (X11's _NET_WM_ICON).

namespace tankduel {

// The menu entries, each named as its desktop file (packaging/*.desktop).
enum class MenuEntry {
    Server, // tankduel-server: the match window
    Play,   // tankduel-play: the play window, and watch's window beside it
};

// "tankduel-server" or "tankduel-play".
const char* desktopEntryName(MenuEntry entry);

// Call once the application object exists and before the first window:
// Qt reads the names when it makes a native window. The icon is the tank's,
// built into the program (the PNGs the icon theme gets, up to 128 pixels), so
// a window has it from the build folder too, before any install.
void takeDesktopIdentity(MenuEntry entry);

} // namespace tankduel
