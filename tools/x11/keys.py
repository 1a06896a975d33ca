#!/usr/bin/python3
"""Keys by keycode on the X server of $DISPLAY, through XTest.

Usage: keys.py keysym KEYCODE        -- prints what the keycode reads now
                                        (its first keysym, by name)
       keys.py press|release|tap KEYCODE...
       keys.py hold KEYCODE SECONDS  -- down, and up again after that long

Keys go in as keycodes, never by a key's name: a name the layout lacks would
make the X server remap a spare keycode, which is not what a keyboard does.
"""
import sys
import time

from Xlib import XK, X, display
from Xlib.ext import xtest

for group in ("latin1", "cyrillic", "miscellany"):
    XK.load_keysym_group(group)


def keysym_name(keysym):
    for name in dir(XK):
        if name.startswith("XK_") and getattr(XK, name) == keysym:
            return name[3:]
    return hex(keysym)


def main():
    command = sys.argv[1]
    d = display.Display()  # reads the keyboard mapping as it is now
    if command == "keysym":
        print(keysym_name(d.keycode_to_keysym(int(sys.argv[2]), 0)))
        return 0
    if command == "hold":
        code = int(sys.argv[2])
        xtest.fake_input(d, X.KeyPress, code)
        d.sync()
        time.sleep(float(sys.argv[3]))
        xtest.fake_input(d, X.KeyRelease, code)
        d.sync()
        return 0
    codes = [int(c) for c in sys.argv[2:]]
    for code in codes:
        if command in ("press", "tap"):
            xtest.fake_input(d, X.KeyPress, code)
        if command in ("release", "tap"):
            xtest.fake_input(d, X.KeyRelease, code)
    d.sync()
    return 0


if __name__ == "__main__":
    sys.exit(main())
