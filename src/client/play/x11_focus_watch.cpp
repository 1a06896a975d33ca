#include "src/client/play/x11_focus_watch.h"

#ifndef _WIN32
#include <xcb/xcb.h>
#endif

namespace tankduel {

X11FocusWatch::X11FocusWatch(std::uint32_t window, std::function<void()> lost)
    : window_(window), lost_(std::move(lost)) {}

bool X11FocusWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#ifdef _WIN32 // no X11: never made there
    (void)eventType, (void)message;
    return false;
#else
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event sent by another client.
    if ((event->response_type & 0x7F) != XCB_FOCUS_OUT)
        return false;
    const auto* focus = static_cast<const xcb_focus_out_event_t*>(message);
    if (focus->event == window_ && focus->detail != XCB_NOTIFY_DETAIL_POINTER &&
        focus->detail != XCB_NOTIFY_DETAIL_INFERIOR)
        lost_();
    return false; // Qt handles it as ever
#endif
}

} // namespace tankduel
