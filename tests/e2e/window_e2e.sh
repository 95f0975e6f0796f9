#!/usr/bin/env bash
# Runs the real program under a fresh Xvfb and uses it as a person would:
# finds the window, checks its size and place, picks colours with the mouse,
# copies with Ctrl+C, compares screen pixels and leaves through File > Exit.
# Usage: window_e2e.sh PROGRAM [ARTIFACT_DIR]; SCALE (1 or 2) and
# WINDOW_MANAGER (e.g. openbox) in the environment choose the desktop.
set -euo pipefail
program=$1
artifacts=${2:-$(mktemp -d)}
mkdir -p "$artifacts"
source "$(dirname "$0")/checks.sh"
claim_artifacts
source "$(dirname "$0")/window_session.sh"
[ "${SCALE:-1}" -gt 1 ] && export XVFB_SCREEN=${XVFB_SCREEN:-1600x1200x24}
open_program_window "$program" "$artifacts/program.log"
read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ {split($2, size, "x"); print size[1], size[2]}')
menu_height=$((client_y - Y))
check "window width (client area $client_width wide at scale $scale)" $((client_width * scale)) "$WIDTH"
[ "$menu_height" -gt 0 ] && passes=$((passes + 1)) ||
  { echo "FAIL: menu bar: expected room above the $client_height-pixel client area, got a window $HEIGHT high"; failures=$((failures + 1)); }

# The frame the window manager drew, or none: the whole of it is centred.
extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
if [ -n "${WINDOW_MANAGER:-}" ]; then
  [ -n "$extents" ] && passes=$((passes + 1)) ||
    { echo "FAIL: frame: expected $WINDOW_MANAGER to report _NET_FRAME_EXTENTS, it reported none"; failures=$((failures + 1)); }
fi
frame_width=$((WIDTH + left + right))
frame_height=$((HEIGHT + top + bottom))
check_near "frame centred horizontally (frame ${frame_width} wide at x $((X - left)))" \
  $(((screen_width - frame_width) / 2)) $((X - left)) 1
check_near "frame centred vertically (frame ${frame_height} high at y $((Y - top)))" \
  $(((screen_height - frame_height) / 2)) $((Y - top)) 1

pixel() { pixel_of "$artifacts/screen.png" "$@"; }
screenshot() { import -window root "$artifacts/$1.png"; cp "$artifacts/$1.png" "$artifacts/screen.png"; }
clipboard() { timeout 5 xclip -o -selection clipboard; }
preview_in() { screenshot "$1"; pixel $preview_x $preview_y; } # a fresh screenshot's preview pixel
# palette X Y: a device pixel of the palette's image pixel (X, Y).
palette() { echo $((palette_x + $1 * scale)) $((palette_y + $2 * scale)); }

screenshot start
check "preview black at start" "0,0,0" "$(pixel $preview_x $preview_y)"
check "palette red at (0, 0)" "255,0,0" "$(pixel $(palette 0 0))"
check "palette blue at (116, 0)" "0,0,255" "$(pixel $(palette 116 0))"
check "palette grey at (180, 93)" "127,127,127" "$(pixel $(palette 180 93))"
check "palette black at (185, 185)" "0,0,0" "$(pixel $(palette 185 185))"

if [ -n "${WINDOW_MANAGER:-}" ]; then
  active=$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # //p')
  check "the window is active after start" "$(printf '0x%x' "$window")" "$active"
  # The window manager is asked to maximise and to resize: the size stays.
  wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
  xdotool windowsize "$window" $((WIDTH + 200)) $((HEIGHT + 150))
  # A request whose answer shows, asked after those two: once the manager
  # has answered it, it has dealt with them.
  wmctrl -i -r "$window" -b add,above
  wait_until 30 eval "xprop -id $window _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE" ||
    { echo "FAIL: expected $WINDOW_MANAGER to answer a request to keep the window above within 30 s"; failures=$((failures + 1)); }
  eval "$(xwininfo -id "$window" | awk '/^ *Width:/ {print "now_width=" $2} /^ *Height:/ {print "now_height=" $2}')"
  check "size after maximise and resize requests" "${WIDTH}x${HEIGHT}" "${now_width}x${now_height}"
fi

xdotool windowfocus --sync "$window"
# Ctrl+C once the pick has shown: a window manager's click-to-focus grab
# holds the pointer's events until it lets them through, while a key goes
# to the window at once, so that on a busy machine the key can come first.
xdotool mousemove $(palette 0 0) click 1
wait_for_output 30 "255,0,0" preview_in after-red || true
check "preview red after the press" "255,0,0" "$waited"
xdotool key ctrl+c
wait_for_output 30 "#FF0000" clipboard || true
check "clipboard after a press on red" "#FF0000" "$waited"

# A left drag from the grey strip to pure green.
xdotool mousemove $(palette 180 93) mousedown 1
xdotool mousemove $(palette 120 60)
xdotool mousemove $(palette 58 1)
xdotool mouseup 1
wait_for_output 30 "0,255,0" preview_in after-green || true
check "preview green after the drag" "0,255,0" "$waited"
xdotool key ctrl+c
wait_for_output 30 "#00FF00" clipboard || true
check "clipboard after a drag to green" "#00FF00" "$waited"

# File > Exit with the mouse: open the menu, then choose its one item.
xdotool mousemove $((X + 15 * scale)) $((Y + menu_height / 2)) click 1
wait_until 30 eval '[ "$(program_windows)" -ge 2 ]' ||
  { echo "FAIL: File > Exit: expected the File menu to open within 30 s; it did not"; failures=$((failures + 1)); }
xdotool mousemove $((X + 30 * scale)) $((Y + menu_height + 12 * scale)) click 1
status=0
if ! wait_until 30 eval '! kill -0 "$program_pid" 2>/dev/null'; then
  echo "FAIL: File > Exit: expected the program to end within 30 s; it is still running"
  failures=$((failures + 1))
else
  wait "$program_pid" || status=$?
  program_pid=
  check "exit status after File > Exit" 0 "$status"
fi

echo "end-to-end (scale $scale, window manager ${WINDOW_MANAGER:-none}): $passes passed, $failures failed"
[ "$failures" -eq 0 ]
