#pragma once
// Tells when an X11 window loses the keyboard focus, however briefly.
//
// Qt's xcb platform reports a window's deactivation only when no focus comes
// back within a moment, so a quick switch to another window and back goes
// unseen, and a key let go in the other window meanwhile would stay held
// here. This watches the X server's own FocusOut events of the window.
//
// UI thread only; installed on the application for as long as it lives.

#include <QAbstractNativeEventFilter>
#include <QByteArray>

#include <cstdint>
#include <functional>

namespace tankduel {

class X11FocusWatch : public QAbstractNativeEventFilter {
public:
    // `lost` runs for every FocusOut of the X window `window` that moves the
    // keyboard elsewhere (not the ones about the pointer or a child window).
    X11FocusWatch(std::uint32_t window, std::function<void()> lost);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::uint32_t window_;
    std::function<void()> lost_;
};

} // namespace tankduel
