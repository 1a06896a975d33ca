#!/usr/bin/python3
"""Asks an X11 window to close, as its close button would (WM_DELETE_WINDOW).

Usage: close_window.py TITLE   -- exits 1 when no window has that title.
Works without a window manager, for tests under Xvfb.
"""
import sys

from Xlib import X, display, protocol


def windows_named(d, title):
    net_name = d.intern_atom("_NET_WM_NAME")
    utf8 = d.intern_atom("UTF8_STRING")
    found = []
    stack = [d.screen().root]
    while stack:
        w = stack.pop()
        try:
            prop = w.get_full_property(net_name, utf8)
            name = prop.value.decode("utf-8") if prop else w.get_wm_name()
            stack.extend(w.query_tree().children)
        except Exception:
            continue
        if name == title and wants_delete(d, w):
            found.append(w)
    return found


def wants_delete(d, w):
    try:
        return d.intern_atom("WM_DELETE_WINDOW") in (w.get_wm_protocols() or [])
    except Exception:
        return False


def main():
    d = display.Display()
    targets = windows_named(d, sys.argv[1])
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    for w in targets:
        event = protocol.event.ClientMessage(
            window=w, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        # A window may be gone by now; that is no failure.
        w.send_event(event, event_mask=X.NoEventMask, onerror=lambda *_: None)
    d.sync()
    return 0 if targets else 1


if __name__ == "__main__":
    sys.exit(main())
