#!/usr/bin/env bash
# The device pixel ratio changed under the running program, case by case
# from the table below, each in a fresh Xvfb with the program on Qt's X11
# platform, under WINDOW_MANAGER (none unless set, or "openbox"). After each
# change the window must stand where it stood, or where it was moved to, at
# its size in its own pixels times the new ratio; the palette must show
# every picture pixel on the device pixels the program's rule gives it
# (checked against the palette shown at ratio 1); presses at the palette's
# corners and at both ends of device runs must take the colour the
# screenshot shows there, and Ctrl+C must copy it.
# Usage: scale_change_e2e.sh PROGRAM [ARTIFACT_DIR [CASE...]]
set -uo pipefail
program=$1
artifacts=${2:-$(mktemp -d)}
shift $(($# >= 2 ? 2 : 1))
source "$(dirname "$0")/../../scripts/xvfb.sh"
source "$(dirname "$0")/checks.sh"
claim_artifacts
load_window_geometry "$program"
here=$(dirname "$0")
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
screen_height=1400
monitor_width=1400

# NAME | MONITORS | what changes the ratio, one step after the other
#   MONITORS     "-": one screen, 2000 wide; "F1 F2": the screen split into
#                two RandR monitors side by side, each 1400x1400, that Qt
#                scales by F1 and F2 (QT_SCREEN_SCALE_FACTORS); the program
#                starts on the first
#   dpi:N        the XSETTINGS daemon's Xft/DPI set to N and reloaded (SIGHUP)
#   onto:M       the window moved wholly onto monitor M (xdotool windowmove)
#   straddle:M   the window moved across the monitors' border, half on each,
#                its middle 10 device pixels on monitor M's side; Qt draws
#                all of it at one monitor's ratio, and whichever it takes
#                (the window's device size shows which) the palette and the
#                presses must be exact by it
# The window straddles from the smaller ratio, on the left: a window that
# grows keeps its middle on the right, and one that shrinks on the left.
cases="
xsettings | - | dpi:144 dpi:192 dpi:96
monitors_1_2 | 1 2 | onto:2 onto:1 straddle:1 straddle:2
monitors_1_1.5 | 1 1.5 | onto:2 onto:1 straddle:1 straddle:2
monitors_1.25_1.75 | 1.25 1.75 | onto:2 onto:1 straddle:1 straddle:2
"
wanted=("$@")

check_prefix() { echo -n "[$case${WINDOW_MANAGER:+ under $WINDOW_MANAGER}] $step: "; }

end_program() {
  if [ -n "${program_pid:-}" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  program_pid=
}

end_case() {
  local pid
  end_program
  for pid in ${xsettingsd_pid:-} ${wm_pid:-}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  xsettingsd_pid= wm_pid=
  unset QT_SCREEN_SCALE_FACTORS
  end_xvfb
}
trap end_case EXIT

edge() { awk -v l="$1" -v r="$ratio" 'BEGIN { printf "%d", int(l * r + 0.5) }'; }
pixel() { # NAME.rgb x y -> r,g,b
  od -An -tu1 -j $((($3 * screen_width + $2) * 3)) -N3 "$1" | awk '{ printf "%d,%d,%d", $1, $2, $3 }'
}
# preview_now: "r,g,b" of the preview's middle on the screen now, read alone
# (a whole screenshot of the split screen takes most of a second).
preview_now() {
  /usr/bin/python3 -c 'import sys, Xlib.display, Xlib.X
pixel = Xlib.display.Display().screen().root.get_image(int(sys.argv[1]), int(sys.argv[2]), 1, 1, Xlib.X.ZPixmap, 0xffffffff).data
print("%d,%d,%d" % (pixel[2], pixel[1], pixel[0]))' "$preview_x" "$preview_y"
}
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }
geometry() { xwininfo -id "$window" | xwininfo_geometry; }
frame_extents() { xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,; }

# open_window LOG: starts the program and waits for its window to stand
# still, framed where a window manager runs; sets program_pid and window.
open_window() {
  "$program" >"$1" 2>&1 &
  program_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Tintora 2000$' | head -n 1)
  if [ -z "$window" ]; then
    check "a window titled 'Tintora 2000' within 60 s" yes no
    return 1
  fi
  if [ -n "${WINDOW_MANAGER:-}" ]; then
    wait_until 30 eval '[ -n "$(frame_extents)" ]' ||
      check "$WINDOW_MANAGER framing the window within 30 s" yes no
  fi
  wait_until_still 30 geometry || true
}

# split_screen F1 F2: the screen made two RandR monitors side by side (the
# first on the screen's one output, the second on none), for Qt to scale by
# F1 and F2. The server keeps monitors only until it resets, which Xvfb
# does as its last client leaves, unless started with -noreset.
split_screen() {
  local output
  output=$(xrandr | awk '$2 == "connected" { print $1; exit }')
  xrandr --setmonitor first "${monitor_width}/370x${screen_height}/370+0+0" "$output" >/dev/null &&
    xrandr --setmonitor second "${monitor_width}/370x${screen_height}/370+${monitor_width}+0" none >/dev/null ||
    check "two RandR monitors made with xrandr --setmonitor" yes no
  check "the screen's RandR monitors" "first+0+0 second+${monitor_width}+0" \
    "$(xrandr --listmonitors | awk 'NR > 1 { split($3, g, "+"); printf "%s%s+%s+%s", (NR > 2 ? " " : ""), $2, g[2], g[3] }')"
  export QT_SCREEN_SCALE_FACTORS="first=$1;second=$2"
}

# move_window X Y: asks for the window's client area at device place X, Y
# with xdotool windowmove, and sets place to where it must stand then. The
# request is a ConfigureRequest: a window manager takes it by the window's
# gravity (ICCCM 4.1.2.3, 4.1.5), North-West putting the frame's top left
# there and Static the client's; Qt 6.4 gives the window North-West until it
# is resized, and Static after.
move_window() {
  local left=0 top=0
  if [ -n "${WINDOW_MANAGER:-}" ] && ! xprop -id "$window" WM_NORMAL_HINTS | grep -q 'window gravity: Static'; then
    read -r left _ top _ < <(frame_extents)
  fi
  place="$(($1 + left)) $(($2 + top))"
  xdotool windowmove "$window" "$1" "$2"
}

# served_so_far: waits until the program has served every event sent to it
# so far (a move's screen change among them): Ctrl+C, sent after them, puts
# its colour on the clipboard, which holds a marker of the test's own until
# then.
served_so_far() {
  printf 'none' | xclip -selection clipboard -i
  wait_until 30 eval '[ "$(clipboard)" == none ]' || true
  xdotool key ctrl+c
  wait_until 30 eval '[ "$(clipboard)" != none ]' || true
}

# ratio_by_size: of the two monitors' ratios, the one whose device size the
# window has once it stands still; none where it has neither.
ratio_by_size() {
  local factor
  wait_until_still 30 geometry || true
  for factor in "${factors[@]}"; do
    ratio=$factor
    if [ "$(geometry | cut -d" " -f3-4)" == "$(edge "$width1") $(edge "$height1")" ]; then
      echo "$factor"
      return
    fi
  done
}

# Whether an XSETTINGS daemon serves the screen (owns its selection).
xsettings_served() {
  /usr/bin/python3 -c 'import sys, Xlib.display
x = Xlib.display.Display()
sys.exit(0 if x.get_selection_owner(x.intern_atom("_XSETTINGS_S0")) else 1)'
}

set_dpi() {
  echo "Xft/DPI $(($1 * 1024))" >"$work/xsettings.conf"
  [ -n "${xsettingsd_pid:-}" ] && kill -HUP "$xsettingsd_pid"
  return 0
}

# press_and_copy X Y: a press on screen pixel X, Y takes the colour the last
# screenshot shows there, which a press elsewhere changed first.
press_and_copy() {
  local colour
  colour=$(pixel "$shot" "$1" "$2")
  if [ "$colour" == "$current" ]; then
    xdotool mousemove "$reference_x" "$reference_y" click 1
    wait_for_output 30 "$reference_colour" preview_now || true
    current=$waited
  fi
  xdotool mousemove "$1" "$2" click 1
  wait_for_output 30 "$colour" preview_now || true
  check "preview after a press on screen pixel $1, $2" "$colour" "$waited"
  current=$waited
}

# check_shown RATIO: the window, the palette and presses at RATIO.
check_shown() {
  ratio=$1
  read -r X Y <<<"$place"
  local expected_size="$(edge "$width1") $(edge "$height1")"
  wait_until 30 eval '[ "$(geometry)" == "$place $expected_size" ]' || true
  wait_until_still 30 geometry || true
  check "window place and device size" "$place $expected_size" "$(geometry)"
  # Drawn at the new ratio once the window has its size: until then the
  # screenshot may show the paint before.
  local menu=$((height1 - client_height)) inner_left=$((palette_box[0] + edge_width))
  local inner_top=$((menu + palette_box[1] + edge_width)) points
  preview_x=$((X + $(edge $((preview_box[0] + preview_box[2] / 2)))))
  preview_y=$((Y + $(edge $((menu + preview_box[1] + preview_box[3] / 2)))))
  reference_x=$((X + $(edge $((inner_left + 90))))) reference_y=$((Y + $(edge $((inner_top + 90)))))
  shot="$work/$case-$step_number.rgb"
  local differ= deadline=$((SECONDS + 30))
  for (( ; ; )); do
    import -window root "$artifacts/$case-$step_number.png"
    convert "$artifacts/$case-$step_number.png" -depth 8 "rgb:$shot"
    points=$(python3 "$here/palette_shown.py" "$shot" "$screen_width" "$work/reference.rgb" 186 "$X" "$Y" \
      "$inner_left" "$inner_top" "$ratio" 2>"$work/differ.txt")
    differ=$(head -n 1 <<<"$points")
    [ "$differ" == 0 ] && break
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.1
  done
  check "device pixels of the palette that differ from the rule at ratio $ratio" 0 "$differ"
  if [ "$differ" != 0 ]; then
    sed 's/^/    /' "$work/differ.txt"
    # Presses against a palette drawn wrong would only repeat the failure,
    # each after a long wait.
    echo "    [$case] $step: presses left out"
    return
  fi
  reference_colour=$(pixel "$shot" "$reference_x" "$reference_y")
  current=$(pixel "$shot" "$preview_x" "$preview_y")
  local x y
  while read -r x y; do press_and_copy "$x" "$y"; done < <(tail -n +2 <<<"$points")
  xdotool key ctrl+c
  wait_for_output 30 "$(hex_of "$current")" clipboard || true
  check "clipboard after Ctrl+C" "$(hex_of "$current")" "$waited"
}

run_case() { # NAME MONITORS STEPS...
  case=$1
  factors=()
  [ "$2" == - ] || IFS=' ' read -r -a factors <<<"$2"
  shift 2
  step="start"
  step_number=0
  work=$(mktemp -d)
  screen_width=$((${#factors[@]} > 0 ? 2 * monitor_width : 2000))
  XVFB_SCREEN="${screen_width}x${screen_height}x24" XVFB_OPTIONS=-noreset start_xvfb
  set_dpi 96
  xsettingsd -c "$work/xsettings.conf" >"$artifacts/$case-xsettingsd.log" 2>&1 &
  xsettingsd_pid=$!
  wait_until 30 xsettings_served ||
    check "the XSETTINGS daemon owning _XSETTINGS_S0 within 30 s" yes no
  [ ${#factors[@]} -eq 0 ] || split_screen "${factors[@]}"
  start_window_manager "$artifacts/$case-wm.log"
  # The palette at ratio 1: the reference for every later ratio, shown by
  # a first program where the case starts at another.
  local start_ratio=${factors[0]:-1}
  if [ "$start_ratio" != 1 ]; then
    QT_SCREEN_SCALE_FACTORS= open_window "$artifacts/$case-reference-program.log" || { end_case; return; }
  else
    open_window "$artifacts/$case-program.log" || { end_case; return; }
  fi
  read -r X Y width1 height1 < <(geometry)
  local menu=$((height1 - client_height))
  import -window root "$artifacts/$case-reference.png"
  convert "$artifacts/$case-reference.png" -crop "186x186+$((X + palette_box[0] + edge_width))+$((Y + menu + palette_box[1] + edge_width))" \
    -depth 8 "rgb:$work/reference.rgb"
  if [ "$start_ratio" != 1 ]; then
    end_program
    open_window "$artifacts/$case-program.log" || { end_case; return; }
  fi
  place=$(geometry | cut -d" " -f1-2)
  xdotool windowfocus --sync "$window"
  check_shown "$start_ratio"
  local change width
  for change in "$@"; do
    step_number=$((step_number + 1))
    step="after $change"
    case $change in
    dpi:*)
      set_dpi "${change#dpi:}"
      check_shown "$(awk -v d="${change#dpi:}" 'BEGIN { print d / 96 }')"
      ;;
    onto:*)
      move_window $((${change#onto:} == 1 ? 100 : monitor_width + 100)) 200
      check_shown "${factors[${change#onto:} - 1]}"
      ;;
    straddle:*)
      width=$(geometry | cut -d" " -f3)
      move_window $((monitor_width - width / 2 + (${change#straddle:} == 1 ? -10 : 10))) "$Y"
      served_so_far
      ratio=$(ratio_by_size)
      step="after $change (at ratio ${ratio:-unknown})"
      echo "[$case${WINDOW_MANAGER:+ under $WINDOW_MANAGER}] $change: the window drawn at ratio ${ratio:-unknown}"
      check "the window's device size at one monitor's ratio (${factors[*]})" yes "$([ -n "$ratio" ] && echo yes || echo no)"
      [ -z "$ratio" ] || check_shown "$ratio"
      ;;
    esac
  done
  end_case
  rm -rf "$work"
}

while IFS='|' read -r name monitors changes; do
  name=$(echo $name)
  [ -n "$name" ] || continue
  if [ ${#wanted[@]} -gt 0 ] && [[ " ${wanted[*]} " != *" $name "* ]]; then continue; fi
  # shellcheck disable=SC2086
  run_case "$name" "$(echo $monitors)" $changes
done <<<"$cases"

echo "scale change end-to-end${WINDOW_MANAGER:+ under $WINDOW_MANAGER}: $passes passed, $failures failed; screenshots in $artifacts"
[ "$failures" -eq 0 ]
