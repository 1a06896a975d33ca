#!/usr/bin/env bash
# What the real windows tell the desktop, read with xprop under Xvfb: the
# server's match window, the play window and watch's window each carry their
# menu entry's name as the class of WM_CLASS (its instance the program's name),
# keep their titles (the waits find them by title), and show the tank as
# their icon, _NET_WM_ICON: the committed PNGs of 16 to 128 pixels, pixel for
# pixel. SIGTERM still ends each with status 0.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$@"
FEED=$BUILD/tankduel-feed
[[ -x $FEED ]] || fail "no tankduel-feed at $FEED"
ICONS=$E2E_DIR/../../packaging/icons
start_xvfb

# A PNG's pixels as _NET_WM_ICON holds them: ARGB numbers, one a line.
argb_of_png() { # file
  convert "$1" -depth 8 rgba:- | od -An -v -tu1 |
    awk '{ for (i = 1; i <= NF; i++) b[n++] = $i }
         END { for (i = 0; i < n; i += 4) printf "%.0f\n", b[i + 3] * 16777216 + b[i] * 65536 + b[i + 1] * 256 + b[i + 2] }'
}

check_identity() { # window name instance class
  local window=$1 name=$2 wm_class sizes
  wm_class=$(xprop -notype -id "$window" WM_CLASS)
  [[ $wm_class == "WM_CLASS = \"$3\", \"$4\"" ]] || fail "$name: $wm_class, want \"$3\", \"$4\""
  echo "$name: $(xprop -id "$window" -f _NET_WM_ICON 32c ' = $0, $1, $2, $3' WM_CLASS _NET_WM_ICON | tr '\n' ' ')"
  # The property is icons one after the other: width, height, then the pixels.
  xprop -notype -id "$window" -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON >"$WORK/$name.icon"
  grep -q '^_NET_WM_ICON=' "$WORK/$name.icon" || fail "$name: no icon: $(cat "$WORK/$name.icon")"
  sed 's/^_NET_WM_ICON=//' "$WORK/$name.icon" | tr -d ' ' | tr ',' '\n' | awk -v out="$WORK/$name" '
    left == 0 && width == "" { width = $1; next }
    left == 0 { size = width "x" $1; left = width * $1; width = ""; print size >(out ".sizes"); next }
    { print >(out "-" size); left-- }
    END { if (left != 0 || width != "") print "cut short" >(out ".sizes") }'
  sizes=$(sort -n "$WORK/$name.sizes" | tr '\n' ' ')
  [[ $sizes == '16x16 24x24 32x32 48x48 64x64 128x128 ' ]] || fail "$name: icons of $sizes"
  for size in 16 24 32 48 64 128; do
    argb_of_png "$ICONS/tankduel-server-$size.png" >"$WORK/png-$size"
    cmp -s "$WORK/png-$size" "$WORK/$name-${size}x$size" || fail "$name: the $size-pixel icon is not the committed PNG"
  done
}

end_with_sigterm() { # pid name
  kill -TERM "$1"
  wait_exit "$1" || fail "$2 did not end on SIGTERM"
  ((EXIT_STATUS == 0)) || fail "$2: exit status $EXIT_STATUS after SIGTERM"
}

start_server server
check_identity "$SERVER_WINDOW" server tankduel-server tankduel-server

"$FEED" play --host 127.0.0.1 2>"$WORK/play.err" &
play=$!
wait_window 'tankduel play' "$play" || fail "no play window: $(cat "$WORK/play.err")"
check_identity "$(window_of "$play" 'tankduel play')" play tankduel-feed tankduel-play

"$FEED" watch --host 127.0.0.1 --watch-port 1235 2>"$WORK/watch.err" &
watch=$!
wait_window 'tankduel watch' "$watch" || fail "no watch window: $(cat "$WORK/watch.err")"
check_identity "$(window_of "$watch" 'tankduel watch')" watch tankduel-feed tankduel-play

end_with_sigterm "$watch" watch
end_with_sigterm "$play" play
end_with_sigterm "$SERVER_PID" server
echo "window identity: ok"
