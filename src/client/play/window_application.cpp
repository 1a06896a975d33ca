/*
 * Builds the Qt application once in the constructor, choosing the platform before QApplication
 * exists. Then run shows a single window and stays in the event loop until it closes.
 */
#include "src/client/play/window_application.h"

#include "src/client/language/feed_translation.h"
#include "src/client/process/stop_request.h"
#include "src/desktop/desktop_identity.h"
#include "src/desktop/display_fallback.h"
#include "src/desktop/terminal_signals.h"

#include <QWidget>

namespace tankduel {

WindowApplication::WindowApplication() {
    useOffscreenWithoutDisplay(name_, argc_, argv_);
    // QApplication keeps argc and argv by reference for its whole life, so they are members rather
    // than locals.
    application_ = std::make_unique<QApplication>(argc_, argv_);
    installFeedTranslation(*application_);
    takeDesktopIdentity(MenuEntry::Play);
}

WindowApplication::~WindowApplication() = default;

int WindowApplication::run(QWidget& window, const std::function<void()>& shown) {
    closeOnTerminalSignals(&window);
    // A signal that came before the window's own handlers took over.
    if (stopRequested.load())
        return 0;
    window.show();
    if (shown)
        shown();
    application_->exec();
    return 0;
}

} // namespace tankduel
