// The X11 focus watch: which of the X server's events say that the play
// window lost the keyboard. Events are built as the X server sends them.

#include "src/client/play/x11_focus_watch.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

namespace tankduel::testing {
namespace {

// Two distinct window ids: the watch is built for kOurs, and kOther stands for any other window,
// so an event naming kOther must never count.
constexpr std::uint32_t kOurs = 0x2a00007, kOther = 0x3c00002;

TEST(X11FocusWatch, OnlyOurWindowsFocusGoingElsewhereCounts) {
    // One event as the X server would deliver it, with the type string Qt hands to a native event
    // filter and whether the watch should report the keyboard lost.
    struct Case {
        const char* what;
        QByteArray type;
        std::uint8_t response;
        std::uint32_t window;
        std::uint8_t detail, mode;
        bool lost;
    };
    const Case cases[] = {
        {"to another window", "xcb_generic_event_t", XCB_FOCUS_OUT, kOurs, XCB_NOTIFY_DETAIL_NONLINEAR,
         XCB_NOTIFY_MODE_NORMAL, true},
        {"to the root", "xcb_generic_event_t", XCB_FOCUS_OUT, kOurs, XCB_NOTIFY_DETAIL_POINTER_ROOT,
         XCB_NOTIFY_MODE_NORMAL, true},
        {"to a keyboard grab", "xcb_generic_event_t", XCB_FOCUS_OUT, kOurs, XCB_NOTIFY_DETAIL_ANCESTOR,
         XCB_NOTIFY_MODE_GRAB, true},
        {"sent by another client", "xcb_generic_event_t", XCB_FOCUS_OUT | 0x80, kOurs, XCB_NOTIFY_DETAIL_NONLINEAR,
         XCB_NOTIFY_MODE_NORMAL, true},
        {"about the pointer only", "xcb_generic_event_t", XCB_FOCUS_OUT, kOurs, XCB_NOTIFY_DETAIL_POINTER,
         XCB_NOTIFY_MODE_NORMAL, false},
        {"to a child window", "xcb_generic_event_t", XCB_FOCUS_OUT, kOurs, XCB_NOTIFY_DETAIL_INFERIOR,
         XCB_NOTIFY_MODE_NORMAL, false},
        {"another window's", "xcb_generic_event_t", XCB_FOCUS_OUT, kOther, XCB_NOTIFY_DETAIL_NONLINEAR,
         XCB_NOTIFY_MODE_NORMAL, false},
        {"focus coming in", "xcb_generic_event_t", XCB_FOCUS_IN, kOurs, XCB_NOTIFY_DETAIL_NONLINEAR,
         XCB_NOTIFY_MODE_NORMAL, false},
        {"another platform's event", "windows_generic_MSG", XCB_FOCUS_OUT, kOurs, XCB_NOTIFY_DETAIL_NONLINEAR,
         XCB_NOTIFY_MODE_NORMAL, false},
    };
    for (const Case& c : cases) {
        int lost = 0;
        X11FocusWatch watch(kOurs, [&] { ++lost; });
        // Zero-initialised so that every field a case does not set stays 0.
        xcb_focus_out_event_t event{};
        // Setting the 0x80 bit, as the case sent by another client does, marks an X event
        // delivered through SendEvent; that case still counts, so the watch must judge the event
        // code without that bit.
        event.response_type = c.response;
        event.event = c.window;
        event.detail = c.detail;
        event.mode = c.mode;
        qintptr result = 0;
        // Returning false leaves the event for Qt to handle as well, in every case, whether it
        // counted or not.
        EXPECT_FALSE(watch.nativeEventFilter(c.type, &event, &result)) << c.what << ": taken from Qt";
        EXPECT_EQ(lost, c.lost ? 1 : 0) << c.what;
    }
}

} // namespace
} // namespace tankduel::testing
