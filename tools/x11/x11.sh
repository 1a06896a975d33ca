# The X11 steps that the real-binary tests (tests/e2e) and the tools that
# drive the windows (tools/record_duel.sh) share: an Xvfb of their own,
# waiting for a window by its title, closing one as its close button does,
# and keys by keycode. Sourced by tests/e2e/lib.sh, whose wait_until,
# state_of_running and fail (with HANG_GUARD_SECONDS and WAIT_FAILURE) these
# waits use; a tool sources that file and gets both.
X11_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Starts Xvfb on a free display (800x600 unless a size is given) and exports
# DISPLAY. It stays up between clients: by default it resets when the last
# one leaves, refusing whoever connects meanwhile and putting the keyboard
# layout back to us.
start_xvfb() { # [WIDTHxHEIGHT]
  local fifo display status
  fifo=$(mktemp -u) && mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${1:-800x600}x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  read -r -t "$HANG_GUARD_SECONDS" display <"$fifo"
  status=$?
  rm -f "$fifo"
  ((status > 128)) && WAIT_FAILURE="the hang guard ended the wait for Xvfb after $HANG_GUARD_SECONDS s"
  ((status == 0)) || fail "Xvfb did not start"
  export DISPLAY=":$display"
}

# Keys by keycode, never by name, through XTest: what a keyboard does under
# any layout (keys.py tells how).
xkeys() { # keysym|press|release|tap|hold ARGS...
  /usr/bin/python3 "$X11_DIR/keys.py" "$@"
}

# Asks every window with this exact title to close, as its close button
# would; 1 when there is none.
close_window() { # title
  /usr/bin/python3 "$X11_DIR/close_window.py" "$1"
}

# True when a window with this exact title is mapped (of this process only,
# when given).
window_shown() { # title [pid]
  if [[ -n ${2:-} ]]; then
    xdotool search --all --onlyvisible --pid "$2" --name "^$1\$" >/dev/null 2>&1
  else
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
  fi
}

# The id of the mapped window with this exact title that the process owns.
window_of() { # pid title
  xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" | head -n 1
}

# Waits until a window with this exact title is mapped; with a pid, only that
# process's window counts and the wait gives up once the process has ended.
wait_window() { # title [pid]
  wait_until "a mapped window \"$1\"" state_of_running "${2:-}" window_shown "$1" "${2:-}"
}

window_gone() { ! window_shown "$@"; }

# Waits until no window with this title is mapped.
wait_window_gone() { # title
  wait_until "window \"$1\" to go" window_gone "$1"
}
