#!/usr/bin/env bash
# The device pixel ratio changed under the running program, case by case
# from the table below, each in a fresh Xvfb with the program on Qt's X11
# platform. After each change the window must stand where it stood, at its
# size in its own pixels times the new ratio; the palette must show every
# picture pixel on the device pixels the program's rule gives it (checked
# against the palette shown at ratio 1 at start); presses at the palette's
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
screen_width=2000
screen_height=1400

# NAME | what changes the ratio, one step after the other
#   dpi:N   the XSETTINGS daemon's Xft/DPI set to N and reloaded (SIGHUP)
cases="
xsettings | dpi:144 dpi:192 dpi:96
"
wanted=("$@")

check_prefix() { echo -n "[$case] $step: "; }

end_case() {
  local pid
  for pid in ${program_pid:-} ${xsettingsd_pid:-}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  program_pid= xsettingsd_pid=
  end_xvfb
}
trap end_case EXIT

edge() { awk -v l="$1" -v r="$ratio" 'BEGIN { printf "%d", int(l * r + 0.5) }'; }
pixel() { # NAME.rgb x y -> r,g,b
  od -An -tu1 -j $((($3 * screen_width + $2) * 3)) -N3 "$1" | awk '{ printf "%d,%d,%d", $1, $2, $3 }'
}
preview_now() { import -window root -depth 8 "rgb:$work/now.rgb"; pixel "$work/now.rgb" "$preview_x" "$preview_y"; }
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }
geometry() { xwininfo -id "$window" | xwininfo_geometry; }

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
  local expected_size="$(edge "$width1") $(edge "$height1")"
  wait_until 30 eval '[ "$(geometry | cut -d" " -f3-4)" == "$expected_size" ]' || true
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

run_case() { # NAME STEPS...
  case=$1
  shift
  step="start"
  step_number=0
  work=$(mktemp -d)
  XVFB_SCREEN="${screen_width}x${screen_height}x24" start_xvfb
  set_dpi 96
  xsettingsd -c "$work/xsettings.conf" >"$artifacts/$case-xsettingsd.log" 2>&1 &
  xsettingsd_pid=$!
  wait_until 30 xsettings_served ||
    check "the XSETTINGS daemon owning _XSETTINGS_S0 within 30 s" yes no
  "$program" >"$artifacts/$case-program.log" 2>&1 &
  program_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tintora 2000$' | head -n 1)
  if [ -z "$window" ]; then
    check "a window titled 'Tintora 2000' within 60 s" yes no
    end_case
    return
  fi
  wait_until_still 30 geometry || true
  read -r X Y width1 height1 < <(geometry)
  place="$X $Y"
  xdotool windowfocus --sync "$window"
  # The palette at ratio 1: the reference for every later ratio.
  local menu=$((height1 - client_height))
  import -window root "$artifacts/$case-start.png"
  convert "$artifacts/$case-start.png" -crop "186x186+$((X + palette_box[0] + edge_width))+$((Y + menu + palette_box[1] + edge_width))" \
    -depth 8 "rgb:$work/reference.rgb"
  check_shown 1
  local change
  for change in "$@"; do
    step_number=$((step_number + 1))
    step="after $change"
    case $change in
    dpi:*)
      set_dpi "${change#dpi:}"
      check_shown "$(awk -v d="${change#dpi:}" 'BEGIN { print d / 96 }')"
      ;;
    esac
  done
  end_case
  rm -rf "$work"
}

while IFS='|' read -r name changes; do
  name=$(echo $name)
  [ -n "$name" ] || continue
  if [ ${#wanted[@]} -gt 0 ] && [[ " ${wanted[*]} " != *" $name "* ]]; then continue; fi
  # shellcheck disable=SC2086
  run_case "$name" $changes
done <<<"$cases"

echo "scale change end-to-end: $passes passed, $failures failed; screenshots in $artifacts"
[ "$failures" -eq 0 ]
