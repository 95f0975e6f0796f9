#!/usr/bin/env bash
# Runs the real program as a native Wayland client under sway, at output scale
# 1 and 2, and uses it as a person would: finds the window, picks colours with
# presses and a drag on the palette, reads the texts and Ctrl+C back from the
# Wayland clipboard, opens Help > About and leaves through File > Exit.
# Usage (as root: sway runs as an unprivileged user it creates):
#   wayland_e2e.sh PROGRAM [ARTIFACT_DIR]
set -Eeuo pipefail
program=$(realpath "$1")
artifacts=${2:-$(mktemp -d)}
mkdir -p "$artifacts"
source "$(dirname "$0")/checks.sh"
claim_artifacts
rm -f "$artifacts"/scale[12]-*.png "$artifacts"/program-scale[12].log "$artifacts"/sway-scale[12].log
scale=1
step=setup
trap 'echo "FAIL: scale $scale, $step: this command failed (line $LINENO): $BASH_COMMAND"' ERR

check_prefix() { echo -n "scale $scale, $step: "; }

yes_if() { # command... -> "yes" when it succeeds, else "no"
  if "$@"; then echo yes; else echo no; fi
}

# Ends the run where nothing after the step could mean anything.
give_up() { # what was seen
  echo "FAIL: scale $scale, $step: $1"
  echo "end-to-end (Wayland): $passes passed, $((failures + 1)) failed; logs and screenshots in $artifacts"
  exit 1
}

source "$(dirname "$0")/wayland_session.sh"
# The window's layout, as the build wrote it beside the program.
load_window_geometry "$program"
start_wayland_session "$(mktemp -d)"
# A copy the unprivileged user can reach wherever the build lies (a build
# under /root is closed to it).
install -m 755 "$program" "$session_dir/tintora"
program="$session_dir/tintora"

screenshot() { # name: the whole output, in device pixels
  as_wayland_user grim - >"$artifacts/scale$scale-$1.png"
  shot="$artifacts/scale$scale-$1.png"
}

pixel() { pixel_of "$shot" "$@"; } # x y -> "r,g,b" of the last screenshot, in device pixels
preview_now() { screenshot "$1"; pixel "$(device_x $preview_x)" "$(device_y $preview_y)"; } # from a fresh screenshot

# wait_for_popup LINES: until the compositor has configured a menu popup
# the client made after the log's first LINES lines.
wait_for_popup() {
  popup_from=$(($1 + 1))
  wait_until 30 eval 'tail -n +"$popup_from" "$program_log" | grep -qE "^\[[ 0-9.]+\] ([{][^}]*[}] +)?xdg_popup[@#][0-9]+\.configure\("' ||
    check "a menu open after a click on its title" yes no
}

clipboard() {
  as_wayland_user timeout 5 wl-paste --no-newline 2>&1 || true
}

# The device pixel for a window pixel: at scale 2 the lower right one of its
# four, which the client receives as a position halfway through the pixel.
device_x() { echo $((scale * ($1 + content_x) + scale - 1)); }
device_y() { echo $((scale * ($1 + content_y) + scale - 1)); }

# point_at WINDOW_X WINDOW_Y: moves the pointer there and checks the position
# the client received (wl_pointer enter or motion, in window coordinates),
# since every pixel the test reads depends on it.
point_at() {
  local lines expected received=
  lines=$(wc -l <"$program_log")
  xdotool mousemove "$(device_x "$1")" "$(device_y "$2")"
  expected=$(awk -v x="$1" -v y="$2" -v s="$scale" 'BEGIN { printf "%.2f,%.2f", x + (s - 1) / s, y + (s - 1) / s }')
  local deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    received=$(tail -n +"$((lines + 1))" "$program_log" | grep -E 'wl_pointer[@#][0-9]+\.(enter|motion)\(' | tail -n 1 |
      sed -E 's/.*[(, ]([-0-9.]+), ([-0-9.]+)\)$/\1 \2/' | awk '{ printf "%.2f,%.2f", $1, $2 }' || true)
    [ "$received" == "$expected" ] && break
    sleep 0.05
  done
  check "pointer position the client received for window pixel ($1, $2)" "$expected" "${received:-nothing}"
}

wait_for_window() { # jq condition on a window -> that window's JSON, or empty after 60 s
  local found
  for _ in $(seq 600); do
    found=$(sway_windows "map(select($1)) | first // empty")
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
}

run_at_scale() {
  scale=$1
  step="start sway"
  start_sway "$scale" "$artifacts/sway-scale$scale.log"
  program_log="$artifacts/program-scale$scale.log"
  step="start the program"
  # Qt 6.4's Wayland platform leaves its Wayland proxies, the activation token
  # it asks for on every focus change and every clipboard source to the end of
  # the process, and with them the strings the program gave the clipboard:
  # those show as leaks that only the program's own functions could name in a
  # suppression. Under AddressSanitizer the leak check is left to the X11
  # tests; every other error still ends the program (a binary without
  # sanitizers ignores the variable).
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" set_session_variables
  spawn_as_wayland_user QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$program" >"$program_log" 2>&1 &
  program_pid=$!
  set_session_variables

  step="the window"
  local window
  window=$(wait_for_window '.name == "Tintora 2000" and .rect.x == 40 and .visible')
  [ -n "$window" ] || give_up "no window titled 'Tintora 2000' at the place sway's rule gives it after 60 s; sway shows $(sway_windows 'map({name, app_id, rect})')"
  # Sway puts its title bar on once the client has chosen its decorations:
  # the place counts once it holds still.
  local settled
  for _ in $(seq 50); do
    sleep 0.3
    settled=$(wait_for_window '.name == "Tintora 2000"')
    [ "$(jq -c '[.rect, .window_rect]' <<<"$settled")" == "$(jq -c '[.rect, .window_rect]' <<<"$window")" ] && break
    window=$settled
  done
  check "app id (the desktop file's name)" org.tintora.Tintora "$(jq -r .app_id <<<"$window")"
  check "a native Wayland window" xdg_shell "$(jq -r .shell <<<"$window")"
  check "floating, as a window of fixed size" floating_con "$(jq -r .type <<<"$window")"
  check "window width (client $client_width wide)" "$client_width" "$(jq -r .window_rect.width <<<"$window")"
  local height menu
  height=$(jq .window_rect.height <<<"$window")
  check "the client asks for a fixed size (its last minimum and maximum sizes)" "$client_width, $height; $client_width, $height" \
    "$(grep -oE 'xdg_toplevel[@#][0-9]+\.set_min_size\([0-9]+, [0-9]+' "$program_log" | tail -n 1 | sed 's/.*(//'); $(
      grep -oE 'xdg_toplevel[@#][0-9]+\.set_max_size\([0-9]+, [0-9]+' "$program_log" | tail -n 1 | sed 's/.*(//')"
  content_x=$(jq '.rect.x + .window_rect.x' <<<"$window")
  content_y=$(jq '.rect.y + .window_rect.y' <<<"$window")
  menu=$((height - client_height))
  [ "$menu" -gt 0 ] ||
    give_up "no room for the menu bar above a $client_height-pixel client area: window $height high"
  local palette_x=$((palette_box[0] + edge_width)) palette_y=$((menu + palette_box[1] + edge_width))
  local preview_x=$((preview_box[0] + preview_box[2] / 2)) preview_y=$((menu + preview_box[1] + preview_box[3] / 2))

  step="the window at start"
  screenshot start
  check "preview black" "0,0,0" "$(pixel "$(device_x $preview_x)" "$(device_y $preview_y)")"
  local name x y expected
  while read -r name x y expected; do
    check "palette $name at ($x, $y)" "$expected" \
      "$(pixel "$(device_x $((palette_x + x)))" "$(device_y $((palette_y + y)))")"
  done <<'EOF'
red 0 0 255,0,0
blue 116 0 0,0,255
grey 180 93 127,127,127
black 185 185 0,0,0
EOF

  # Presses on pixels that differ from their neighbours on the named sides,
  # so that a pick one pixel off shows: the client must take the pixel under
  # the pointer, neither the one before it nor the one after. The last pixel
  # (185, 185) lies on the palette's last row and column, black after a
  # colour: a press there that missed the palette would leave the colour.
  local colour point sides side dx dy
  for point in "0 0 none" "37 62 left,up" "185 185 none" "104 123 right,down"; do
    read -r x y sides <<<"$point"
    step="a press on the palette at ($x, $y)"
    screenshot "before-press-$x-$y"
    colour=$(pixel "$(device_x $((palette_x + x)))" "$(device_y $((palette_y + y)))")
    for side in ${sides//,/ }; do
      case $side in
      left) dx=-1 dy=0 ;; right) dx=1 dy=0 ;; up) dx=0 dy=-1 ;; down) dx=0 dy=1 ;; *) continue ;;
      esac
      [ "$colour" != "$(pixel "$(device_x $((palette_x + x + dx)))" "$(device_y $((palette_y + y + dy)))")" ] ||
        give_up "the palette shows its colour $colour also $side of the pressed pixel: a pick one pixel off would not show"
    done
    point_at $((palette_x + x)) $((palette_y + y))
    # Ctrl+C once the press has shown: the press gives the window the keyboard.
    xdotool click 1
    wait_for_output 30 "$colour" preview_now "after-press-$x-$y" || true
    check "preview" "$colour" "$waited"
    xdotool key ctrl+c
    wait_for_output 30 "$(hex_of "$colour")" clipboard || true
    check "clipboard (Ctrl+C)" "$(hex_of "$colour")" "$waited"
  done

  step="the texts after the press at (104, 123)"
  # Each box's text, selected and copied through the Wayland clipboard.
  local red green blue text box_x box_y format channel
  IFS=, read -r red green blue <<<"$colour"
  while read -r text box_x box_y format channel; do
    point_at "$box_x" $((menu + box_y))
    xdotool click 1 key ctrl+a ctrl+c
    # shellcheck disable=SC2059
    wait_for_output 30 "$(printf "$format" "${!channel}")" clipboard || true
    # shellcheck disable=SC2059
    check "$text" "$(printf "$format" "${!channel}")" "$waited"
  done <<'EOF'
Text1 184 9 %02d red
Text2 224 9 %02d green
Text3 264 9 %02d blue
Text4 184 201 %02X red
Text5 224 201 %02X green
Text6 264 201 %02X blue
EOF

  step="a left-button drag from the grey strip to (58, 1)"
  point_at $((palette_x + 180)) $((palette_y + 93))
  xdotool mousedown 1
  xdotool mousemove "$(device_x $((palette_x + 120)))" "$(device_y $((palette_y + 60)))"
  point_at $((palette_x + 58)) $((palette_y + 1))
  xdotool mouseup 1
  xdotool key ctrl+c
  wait_for_output 30 "#00FF00" clipboard || true
  check "clipboard (Ctrl+C)" "#00FF00" "$waited"
  wait_for_output 30 "0,255,0" preview_now after-drag || true
  check "preview" "0,255,0" "$waited"

  step="Help > About"
  # File opens with the mouse; the arrow keys go on to Help, Return takes About.
  point_at 15 $((menu / 2))
  local lines
  lines=$(wc -l <"$program_log")
  xdotool click 1
  wait_for_popup "$lines"
  xdotool key Right Right Return
  local about
  about=$(wait_for_window '.name == "tintora" and .focused')
  [ -n "$about" ] || give_up "no focused box titled 'tintora'; sway shows $(sway_windows 'map({name, focused})')"
  check "the box is the window's child (xdg_toplevel set_parent)" yes \
    "$(yes_if grep -qE 'xdg_toplevel[@#][0-9]+\.set_parent\(xdg_toplevel[@#]' "$program_log")"
  xdotool mousemove "$(device_x $((palette_x + 116)))" "$(device_y "$palette_y")" click 1
  screenshot about
  # Every kind of window it shows (the window, a menu, the box) draws into
  # shared memory: no OpenGL driver is loaded for them.
  local drivers
  drivers=$({ grep -oE '[^/]*(libEGL_mesa|_dri|libLLVM|libnvidia|EglClientHwIntegration)[^/ ]*$' \
    "/proc/$program_pid/maps" || true; } | sort -u | paste -sd ' ')
  check "OpenGL drivers mapped with the window, a menu and the box open" none "${drivers:-none}"
  # Back into the box (the press above gave the compositor's focus to the
  # window, and sway raised the window, which may now cover the box's top),
  # at its lower left corner, then Return presses its OK once the box has
  # the focus.
  xdotool mousemove $((scale * $(jq '.rect.x + 8' <<<"$about"))) \
    $((scale * $(jq '.rect.y + .rect.height - 8' <<<"$about"))) click 1
  [ -n "$(wait_for_window '.name == "tintora" and .focused')" ] || check "the box focused after a click into it" yes no
  xdotool key Return
  wait_until 30 eval '[ "$(sway_windows '"'"'map(select(.name == "tintora")) | length'"'"')" == 0 ]' || true
  check "boxes titled 'tintora' after Return" 0 "$(sway_windows 'map(select(.name == "tintora")) | length')"
  # The press on the palette came before the box closed, so it has been
  # served by now: it must have changed nothing.
  wait_for_output 30 "0,255,0" preview_now after-about || true
  check "preview unchanged by a press on the palette while the box was open" "0,255,0" "$waited"

  step="a resize asked through the compositor"
  local lines
  lines=$(wc -l <"$program_log")
  as_wayland_user swaymsg '[title="^Tintora 2000$"] resize set width 700 px height 400 px' >/dev/null
  # Until the client has acknowledged the compositor's configure: any buffer
  # it makes for it comes with that.
  wait_until 30 eval 'tail -n +"$((lines + 1))" "$program_log" | grep -qE -- "-> xdg_surface[@#][0-9]+\.ack_configure\("' ||
    check "the client answered the resize (ack_configure)" yes no
  local asked
  asked=$(tail -n +"$((lines + 1))" "$program_log" | grep -oE 'xdg_toplevel[@#][0-9]+\.configure\([0-9]+, [0-9]+' |
    sed 's/.*(//' | grep -vxE "0, 0|$client_width, $height" | sort -u | tr '\n' ';' || true)
  check "a larger size asked of the client (xdg_toplevel configure)" yes "$([ -n "$asked" ] && echo yes || echo "no, only '$asked'")"
  # Every buffer the client makes from then on keeps the window's size.
  local sizes
  sizes=$(tail -n +"$((lines + 1))" "$program_log" | grep -E 'wl_shm_pool[@#][0-9]+\.create_buffer\(' |
    sed -E 's/.*create_buffer\(new id [^,]+, [0-9]+, ([0-9]+), ([0-9]+),.*/\1x\2/' | sort -u | tr '\n' ' ' || true)
  check "sizes of the buffers made after the resize" "" "${sizes//$((scale * client_width))x$((scale * height)) /}"
  # Sway centres the unchanged window in the larger frame it made around the
  # window's old centre: the window stays where it was.
  screenshot after-resize

  step="File > Exit"
  point_at 15 $((menu / 2))
  lines=$(wc -l <"$program_log")
  xdotool click 1
  wait_for_popup "$lines"
  # The menu is a surface of its own: the item is not checked as a window pixel.
  xdotool mousemove "$(device_x 30)" "$(device_y $((menu + 12)))" click 1
  wait_until 30 eval '! kill -0 "$program_pid" 2>/dev/null' || true
  local status=0
  if kill -0 "$program_pid" 2>/dev/null; then
    check "program ended" ended running
  else
    wait "$program_pid" || status=$?
    program_pid=
    check "exit status" 0 "$status"
  fi
  end_sway
}

run_at_scale 1
run_at_scale 2

echo "end-to-end (Wayland): $passes passed, $failures failed; logs and screenshots in $artifacts"
[ "$failures" -eq 0 ] || exit 1
