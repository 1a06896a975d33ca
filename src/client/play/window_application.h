#pragma once
// What the two modes with a window share: the Qt application of
// tankduel-feed (on Qt's offscreen platform where there is no display,
// saying so in one line on stderr), with the desktop identity of the "play
// on this keyboard" menu entry, the client's one; the process's SDL session;
// and one window run until it is closed, or until SIGINT, SIGTERM or SIGHUP
// closes it.

#include "src/client/sound/sdl_session.h"

#include <QApplication>

#include <functional>
#include <memory>

class QWidget;

namespace tankduel {

class WindowApplication {
public:
    WindowApplication();
    ~WindowApplication();
    WindowApplication(const WindowApplication&) = delete;
    WindowApplication& operator=(const WindowApplication&) = delete;

    // Shows the window, calls `shown`, and runs until the window closes;
    // returns the exit status, 0. A stop asked for before the window's own
    // signal handlers took over ends it before it shows.
    int run(QWidget& window, const std::function<void()>& shown = {});

    // The process's one SDL session (sound and game controllers),
    // ended after the window.
    SdlSession& sdl() { return sdl_; }

private:
    SdlSession sdl_;
    int argc_ = 1;
    char name_[14] = "tankduel-feed";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

} // namespace tankduel
