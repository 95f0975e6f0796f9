#!/usr/bin/env bash
# Runs the real program under a fresh Xvfb and uses it as a person would:
# finds the window, checks its size and place, picks colours with the mouse,
# copies with Ctrl+C, compares screen pixels and leaves through File > Exit.
# Usage: window_e2e.sh PROGRAM [ARTIFACT_DIR]
set -euo pipefail
program=$1
artifacts=${2:-$(mktemp -d)}
mkdir -p "$artifacts"
failures=0
passes=0

check() { # description, expected, actual
  if [ "$2" == "$3" ]; then
    passes=$((passes + 1))
  else
    echo "FAIL: $1: expected '$2', got '$3'"
    failures=$((failures + 1))
  fi
}

source "$(dirname "$0")/window_session.sh"
open_program_window "$program" "$artifacts/program.log"
menu_height=$((client_y - Y))
check "window width (client 582 wide)" 582 "$WIDTH"
[ "$menu_height" -gt 0 ] && passes=$((passes + 1)) || { echo "FAIL: no room for the menu bar above a 220-pixel client area"; failures=$((failures + 1)); }
check "centred horizontally" $(((1024 - WIDTH) / 2)) "$X"
check "centred vertically" $(((768 - HEIGHT) / 2)) "$Y"

pixel() { # x y -> "r,g,b" of the last screenshot
  convert "$artifacts/screen.png" -crop "1x1+$1+$2" -depth 8 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}
screenshot() { import -window root "$artifacts/$1.png"; cp "$artifacts/$1.png" "$artifacts/screen.png"; }

screenshot start
check "preview black at start" "0,0,0" "$(pixel $preview_x $preview_y)"
check "palette red at (0, 0)" "255,0,0" "$(pixel $palette_x $palette_y)"
check "palette blue at (116, 0)" "0,0,255" "$(pixel $((palette_x + 116)) $palette_y)"
check "palette grey at (180, 93)" "127,127,127" "$(pixel $((palette_x + 180)) $((palette_y + 93)))"
check "palette black at (185, 185)" "0,0,0" "$(pixel $((palette_x + 185)) $((palette_y + 185)))"

xdotool windowfocus --sync "$window"
xdotool mousemove $palette_x $palette_y click 1
sleep 0.3
xdotool key ctrl+c
sleep 0.3
check "clipboard after a press on red" "#FF0000" "$(timeout 5 xclip -o -selection clipboard)"
screenshot after-red
check "preview red after the press" "255,0,0" "$(pixel $preview_x $preview_y)"

# A left drag from the grey strip to pure green.
xdotool mousemove $((palette_x + 180)) $((palette_y + 93)) mousedown 1
xdotool mousemove $((palette_x + 120)) $((palette_y + 60))
xdotool mousemove $((palette_x + 58)) $((palette_y + 1))
xdotool mouseup 1
sleep 0.3
xdotool key ctrl+c
sleep 0.3
check "clipboard after a drag to green" "#00FF00" "$(timeout 5 xclip -o -selection clipboard)"
screenshot after-green
check "preview green after the drag" "0,255,0" "$(pixel $preview_x $preview_y)"

# File > Exit with the mouse: open the menu, then choose its one item.
xdotool mousemove $((X + 15)) $((Y + menu_height / 2)) click 1
sleep 0.5
xdotool mousemove $((X + 30)) $((Y + menu_height + 12)) click 1
status=0
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$program_pid" 2>/dev/null; then
  echo "FAIL: File > Exit did not end the program"
  failures=$((failures + 1))
else
  wait "$program_pid" || status=$?
  program_pid=
  check "exit status after File > Exit" 0 "$status"
fi

echo "end-to-end: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
