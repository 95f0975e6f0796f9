#!/usr/bin/env bash
# The program as a native Wayland client at other scales than 1, case by case
# from the table below, each under a fresh compositor nested in a fresh
# Xvfb. At the start and after each change: the size and scale of the
# buffer the program's window attaches and what the compositor asked for
# (from WAYLAND_DEBUG=1), every device pixel of the palette against the
# picture by the program's device-pixel rule, presses at the palette's
# corners and at both ends of device runs (or, in a sweep, on every device
# column along a middle row and every device row along a middle column)
# taking the colour the screenshot shows there, and Ctrl+C copying it.
# Usage (as root: the compositors run as an unprivileged user):
#   wayland_scale_e2e.sh PROGRAM [ARTIFACT_DIR [CASE...]]
set -uo pipefail
program=$(realpath "$1")
artifacts=${2:-$(mktemp -d)}
shift $(($# >= 2 ? 2 : 1))
here=$(dirname "$0")
source "$here/checks.sh"
claim_artifacts
source "$here/desktop_session.sh"
load_window_geometry "$program"
picture="$(dirname "$program")/palette.rgb"
wanted=("$@")

# NAME | compositor | scale of each output | the changes, one after the other | a Qt that follows them
#   corners        nothing changes: the checks at the start alone
#   scale:S        the output's scale set to S (swaymsg output X11-1 scale S)
#   straddle       the window moved until 10 of its pixels are on the first
#                  output, the rest on the second
#   sweep          the start's checks with a press on every device column
#                  and row through the palette's middle
# The last column names the Qt that first follows the changes (or, for a
# case without changes, the first that is right): on an older one their
# checks are a known limit, each mismatch reported as one. Qt 6.4 draws at
# the output's scale rounded up (2 for 1.25), which kwin then scales down.
cases="
sway_scale1   | sway | 1    | corners  |
sway_scale2   | sway | 2    | corners  |
sway_rescale  | sway | 1    | scale:2  | 6.8
sway_straddle | sway | 1 2  | straddle | 6.8
kwin_sweep    | kwin | 1.25 | sweep    | 6.8
"

# The Qt the program runs on, from its Wayland platform's library.
qt_version=$(find /usr/lib /lib -name 'libQt6WaylandClient.so.6.*' 2>/dev/null | sed -E 's/.*\.so\.//' | sort -V | tail -n 1)
version_before() { [ "$1" != "$2" ] && [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | head -n 1)" == "$1" ]; }

check_prefix() { echo -n "[$case] $step: "; }
known_limits=0
# expect DESCRIPTION EXPECTED ACTUAL: a check, or where the case's changes
# are a known limit of the Qt in use, a mismatch reported as one.
expect() {
  if [ -n "$limit" ] && [ "$2" != "$3" ]; then
    echo "KNOWN LIMIT ($limit): [$case] $step: $1: expected '$2', got '$3'"
    known_limits=$((known_limits + 1))
  else
    check "$@"
  fi
}

edge() { awk -v l="$1" -v r="$ratio" 'BEGIN { printf "%d", int(l * r + 0.5) }'; }
pixel() { # NAME.rgb x y -> r,g,b
  od -An -tu1 -j $((($3 * screen_width + $2) * 3)) -N3 "$1" | awk '{ printf "%d,%d,%d", $1, $2, $3 }'
}
preview_now() { import -window root -depth 8 "rgb:$work/now.rgb"; pixel "$work/now.rgb" "$preview_x" "$preview_y"; }
clipboard() { as_wayland_user timeout 5 wl-paste --no-newline 2>&1 || true; }
surface() { python3 "$here/surface_buffers.py" "$program_log" "${1:-1}"; }
surface_value() { surface "$1" | sed -n "s/^$2 //p"; } # FROM NAME

# The window's height in its own pixels, the menu bar's included: the fixed
# size the program last asked for.
window_height() {
  grep -oE 'xdg_toplevel[@#][0-9]+\.set_min_size\([0-9]+, [0-9]+' "$program_log" | tail -n 1 | sed -E 's/.*, //'
}

# sway_output NAME: "X Y SCALE" of the output in sway's layout.
sway_output() {
  as_wayland_user swaymsg -t get_outputs | jq -r --arg n "$1" '.[] | select(.name == $n) | "\(.rect.x) \(.rect.y) \(.scale)"'
}

# output_window OUTPUT: the Xvfb's window that shows sway's OUTPUT X11-N:
# the N-th window sway made there (they carry no name).
output_window() {
  xwininfo -root -children | sed -nE 's/^ +(0x[0-9a-f]+) .*/\1/p' | while read -r id; do echo $((id)); done |
    sort -n | sed -n "${1#X11-}p"
}

# sway_origin OUTPUT: sets X and Y, the device pixel on the Xvfb of the
# window's top left (its content, below sway's title bar) as OUTPUT shows it.
sway_origin() {
  local window content_x content_y output_x output_y output_scale root_x root_y
  window=$(sway_windows 'map(select(.name == "Tintora 2000")) | first // empty')
  content_x=$(jq '.rect.x + .window_rect.x' <<<"$window")
  content_y=$(jq '.rect.y + .window_rect.y' <<<"$window")
  read -r output_x output_y output_scale < <(sway_output "$1")
  read -r root_x root_y < <(xwininfo -id "$(output_window "$1")" | xwininfo_geometry)
  X=$(awk -v r="$root_x" -v c="$content_x" -v o="$output_x" -v s="$output_scale" 'BEGIN { printf "%d", r + (c - o) * s }')
  Y=$(awk -v r="$root_y" -v c="$content_y" -v o="$output_y" -v s="$output_scale" 'BEGIN { printf "%d", r + (c - o) * s }')
}

# kwin_origin: sets X and Y from the palette found on the screen (kwin puts
# a new window where it sees fit).
kwin_origin() {
  local found
  import -window root -depth 8 "rgb:$work/find.rgb"
  found=$(python3 "$here/find_palette.py" "$screen_width" "$(edge 116)" <"$work/find.rgb")
  [ -n "$found" ] || return 1
  read -r X Y <<<"$found"
  X=$((X - $(edge $((palette_box[0] + edge_width)))))
  Y=$((Y - $(edge $((menu + palette_box[1] + edge_width)))))
}

# press_and_copy X Y: a press on screen pixel X, Y takes the colour the last
# screenshot shows there, which a press elsewhere changed first where it
# is the colour the program holds already.
press_and_copy() {
  local colour
  colour=$(pixel "$shot" "$1" "$2")
  if [ "$colour" == "$current" ]; then
    # Of two pixels of other colours, one that differs from this one.
    local ref=0
    [ "$colour" == "${reference_colour[0]}" ] && ref=1
    xdotool mousemove "${reference_x[$ref]}" "${reference_y[$ref]}" click 1
    wait_until 30 eval '[ "$(preview_now)" != "$current" ]' || true
    current=$(preview_now)
  fi
  xdotool mousemove "$1" "$2" click 1
  # Until the preview shows another colour than before the press: a pick
  # of the wrong pixel shows as soon as the right one would. Where the
  # window is known not to be drawn again, the wait is short.
  wait_until "$([ -n "$limit" ] && echo 5 || echo 30)" eval '[ "$(preview_now)" != "$current" ]' || true
  waited=$(preview_now)
  expect "preview after a press on screen pixel $1, $2" "$colour" "$waited"
  [ "$waited" == "$colour" ] || missed=$((missed + 1))
  current=$waited
  pressed=$colour
}

# sweep_points: every device column of the palette along its middle row and
# every device row along its middle column, taken in an order in which
# neighbours on the screen are not pressed one after the other.
sweep_points() {
  local first_x=$((X + $(edge "$inner_left"))) last_x=$((X + $(edge $((inner_left + 186))) - 1))
  local first_y=$((Y + $(edge "$inner_top"))) last_y=$((Y + $(edge $((inner_top + 186))) - 1))
  local middle_x=$((X + $(edge $((inner_left + 93))))) middle_y=$((Y + $(edge $((inner_top + 93)))))
  local half k
  half=$(((last_x - first_x + 2) / 2))
  for ((k = 0; k < half; k++)); do
    echo "$((first_x + k)) $middle_y"
    [ $((first_x + half + k)) -le "$last_x" ] && echo "$((first_x + half + k)) $middle_y"
  done
  half=$(((last_y - first_y + 2) / 2))
  for ((k = 0; k < half; k++)); do
    echo "$middle_x $((first_y + k))"
    [ $((first_y + half + k)) -le "$last_y" ] && echo "$middle_x $((first_y + half + k))"
  done
}

# check_shown RATIO OUTPUT: the window's buffer, its palette and presses on
# it at RATIO, OUTPUT the sway output that shows the palette.
check_shown() {
  ratio=$1
  local output=$2 height expected_buffer
  height=$(window_height)
  expected_buffer="$(edge "$client_width")x$(edge "$height")"
  # The buffer the window attaches once it follows the ratio.
  wait_until 30 eval '[ "$(surface_value "$mark" buffer)" == "$expected_buffer" ]' || true
  local state
  state=$(surface "$mark" | paste -sd ' ')
  echo "[$case] $step: the window's surface: $state"
  expect "size of the window's last buffer at ratio $ratio" "$expected_buffer" "$(surface_value "$mark" buffer)"
  menu=$((height - client_height))
  inner_left=$((palette_box[0] + edge_width)) inner_top=$((menu + palette_box[1] + edge_width))
  if [ "$compositor" == sway ]; then
    sway_origin "$output"
  else
    wait_until 60 kwin_origin || { check "the palette found on the screen" yes no; return; }
    local client off_grid
    client=$(kwin_windows "$artifacts/$case-kwin.log" | jq -c 'select(.caption == "Tintora 2000") | .client' | head -n 1)
    echo "[$case] $step: kwin's window: client area $client in logical pixels"
    # kwin 6.3 may put the client area between device rows (its top at
    # 377.8 at 1.25, device row 472.25), draws it on the row above and
    # gives the pointer from where it put it: every press then lands a
    # quarter of a device pixel above the row it shows. No client can tell.
    off_grid=$(jq -r --arg r "$ratio" '.[0:2] | map(. * ($r | tonumber) | . - round | fabs > 0.001) | any' <<<"${client:-[0,0]}")
    [ "$off_grid" == true ] && [ -z "$limit" ] &&
      limit="kwin put the client area at $client, off the device grid at $ratio"
  fi
  preview_x=$((X + $(edge $((preview_box[0] + preview_box[2] / 2)))))
  preview_y=$((Y + $(edge $((menu + preview_box[1] + preview_box[3] / 2)))))
  reference_x=($((X + $(edge $((inner_left + 90))))) $((X + $(edge $((inner_left + 60))))))
  reference_y=($((Y + $(edge $((inner_top + 90))))) $((Y + $(edge $((inner_top + 120))))))
  shot="$work/$case-$step_number.rgb"
  local differ= points deadline=$((SECONDS + 30))
  for (( ; ; )); do
    import -window root "$artifacts/$case-$step_number.png"
    convert "$artifacts/$case-$step_number.png" -depth 8 "rgb:$shot"
    points=$(python3 "$here/palette_shown.py" "$shot" "$screen_width" "$picture" 186 "$X" "$Y" \
      "$inner_left" "$inner_top" "$ratio" 2>"$work/differ.txt")
    differ=$(head -n 1 <<<"$points")
    [ "$differ" == 0 ] && break
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.1
  done
  expect "device pixels of the palette that differ from the rule at ratio $ratio" 0 "$differ"
  if [ "$differ" != 0 ]; then
    sed 's/^/    /' "$work/differ.txt"
  fi
  [ "$sweep" ] && points=$(echo 0; sweep_points)
  # Where the Qt in use is known not to follow, the corners alone show it.
  [[ "$limit" == Qt* ]] && points=$(head -n 5 <<<"$points")
  reference_colour=("$(pixel "$shot" "${reference_x[0]}" "${reference_y[0]}")" "$(pixel "$shot" "${reference_x[1]}" "${reference_y[1]}")")
  current=$(pixel "$shot" "$preview_x" "$preview_y")
  local x y presses=0
  missed=0 pressed=$current
  while read -r x y; do
    press_and_copy "$x" "$y"
    presses=$((presses + 1))
    # The fourth corner, the palette's last device pixel: the position the
    # program received for it, as the compositor sent it.
    [ "$presses" == 4 ] && [ -z "$sweep" ] &&
      echo "[$case] $step: the press on the palette's last device pixel ($x, $y) reached the program as" \
        "$(grep -oE 'wl_pointer[@#][0-9]+\.(enter|motion)\(.*' "$program_log" | tail -n 1)"
  done < <(tail -n +2 <<<"$points")
  echo "[$case] $step: $((presses - missed)) of $presses presses took the colour shown under the pointer"
  # What the program holds, whatever its window shows: the colour of the
  # last press.
  xdotool key ctrl+c
  wait_for_output 30 "$(hex_of "$pressed")" clipboard || true
  expect "clipboard after Ctrl+C" "$(hex_of "$pressed")" "$waited"
  import -window root "$artifacts/$case-$step_number-after-presses.png"
}

end_case() {
  [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  program_pid=
  if [ "$compositor" == sway ]; then end_sway; else end_desktop; fi
  return 0
}

run_case() { # NAME COMPOSITOR SCALES CHANGES LIMIT
  case=$1 compositor=$2
  local scales=($3) changes=($4)
  limit=
  step="start"
  step_number=0
  sweep=
  work=$(mktemp -d)
  chmod 755 "$work"
  program_log="$artifacts/$case-program.log"
  local outputs= first_output=X11-1 last_output=X11-1
  if [ "$compositor" == sway ]; then
    if [ ${#scales[@]} -gt 1 ]; then
      # Two outputs side by side, the second twice as dense: 800 by 600 in
      # the layout each, its X11 window moved beside the first's.
      outputs="output X11-1 mode 800x600 position 0 0 scale ${scales[0]}
output X11-2 mode 1600x1200 position 800 0 scale ${scales[1]}"
      last_output=X11-2
    fi
    start_sway "${scales[0]}" "$artifacts/$case-sway.log" "$outputs"
    if [ -n "$outputs" ]; then
      wait_until 30 eval '[ -n "$(output_window X11-2)" ]' || check "sway's second output on the Xvfb" yes no
      xdotool windowmove --sync "$(output_window X11-2)" 800 0 >/dev/null 2>&1 || true
    fi
  else
    start_desktop kde "${scales[0]}" "$artifacts/$case-kwin.log"
  fi
  # The window opens on the first output, where sway's rule puts it.
  [ "$compositor" == sway ] && as_wayland_user swaymsg focus output "$first_output" >/dev/null
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" set_session_variables
  spawn_as_wayland_user QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$program" >"$program_log" 2>&1 &
  program_pid=$!
  set_session_variables
  if ! wait_until 60 eval 'grep -qE "xdg_toplevel[@#][0-9]+\.set_min_size\(" "$program_log" 2>/dev/null && grep -qE -- "-> wl_surface[@#][0-9]+\.attach\(" "$program_log"'; then
    check "a window within 60 s" yes no
    end_case
    return
  fi
  if [ "$compositor" == sway ]; then
    wait_until 60 eval '[ -n "$(sway_windows "map(select(.name == \"Tintora 2000\" and .rect.x == 40 and .visible)) | first // empty")" ]' ||
      check "the window where sway's rule puts it" yes no
    # Sway puts its title bar on once the client has chosen its decorations.
    wait_until_still 30 sway_windows 'map(select(.name == "Tintora 2000") | [.rect, .window_rect])' || true
  fi
  mark=1
  local change
  [ "${changes[0]}" == sweep ] && sweep=1
  # A case without changes is a known limit from its start.
  if [[ " sweep corners " == *" ${changes[0]} "* ]] && [ -n "$5" ] && version_before "$qt_version" "$5"; then
    limit="Qt $qt_version; right from Qt $5"
  fi
  check_shown "${scales[0]}" "$first_output"
  for change in "${changes[@]}"; do
    step_number=$((step_number + 1))
    step="after $change"
    [ -n "$5" ] && version_before "$qt_version" "$5" && limit="Qt $qt_version; followed from Qt $5"
    mark=$(($(wc -l <"$program_log") + 1))
    case $change in
    scale:*)
      as_wayland_user swaymsg output "$first_output" scale "${change#scale:}" >/dev/null
      check_shown "${change#scale:}" "$first_output"
      ;;
    straddle)
      # Ten of the window's pixels on the first output, the rest (the
      # palette among them) on the second.
      local window x
      window=$(sway_windows 'map(select(.name == "Tintora 2000")) | first // empty')
      x=$((800 - 10 - $(jq .window_rect.x <<<"$window")))
      as_wayland_user swaymsg "[title=\"^Tintora 2000\$\"] move position $x $(jq .rect.y <<<"$window")" >/dev/null
      wait_until 30 eval '[ "$(sway_windows "map(select(.name == \"Tintora 2000\") | .rect.x + .window_rect.x) | first")" == 790 ]' ||
        check "the window moved to straddle the outputs" 790 "$(sway_windows 'map(select(.name == "Tintora 2000") | .rect.x + .window_rect.x) | first')"
      wait_until 30 eval '[ "$(surface_value 1 outputs)" == 2 ]' || true
      check "outputs the window's surface is on" 2 "$(surface_value 1 outputs)"
      check_shown "$(printf '%s\n' "${scales[@]}" | sort -g | tail -n 1)" "$last_output"
      ;;
    esac
  done
  end_case
  rm -rf "$work"
}

# Room for two outputs side by side, the second 1600 device pixels wide.
screen_width=2400
screen_height=1200
start_wayland_session "$(mktemp -d)"
install -m 755 "$program" "$session_dir/tintora"
program="$session_dir/tintora"

while IFS='|' read -r name compositor scales changes follows; do
  name=$(echo $name)
  [ -n "$name" ] || continue
  if [ ${#wanted[@]} -gt 0 ] && [[ " ${wanted[*]} " != *" $name "* ]]; then continue; fi
  run_case "$name" $compositor "$(echo $scales)" "$(echo $changes)" "$(echo $follows)"
done <<<"$cases"

echo "scale end-to-end (Wayland, Qt $qt_version): $passes passed, $failures failed, $known_limits known limits; logs and screenshots in $artifacts"
[ "$failures" -eq 0 ]
