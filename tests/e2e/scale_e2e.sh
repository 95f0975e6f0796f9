#!/usr/bin/env bash
# Picks from the palette on scaled screens: for each scale, runs the real
# program under a fresh Xvfb with QT_SCALE_FACTOR set, presses device pixels
# on the palette's four edges, beside them on either side and inside, and
# checks that each press inside takes the colour the screenshot showed under
# the pointer and that a press beside the palette takes nothing. It also
# checks that the edges of the palette box and of the preview show no seam of
# the window behind them, and that the preview's fill covers its inner area.
# Usage: scale_e2e.sh PROGRAM [ARTIFACT_DIR [SCALE...]]   (scales 1.25 1.5 1.75 unless given)
set -euo pipefail
program=$1
artifacts=${2:-$(mktemp -d)}
mkdir -p "$artifacts"
shift $(($# >= 2 ? 2 : 1))
scales=("$@")
[ ${#scales[@]} -gt 0 ] || scales=(1.25 1.5 1.75)
export QT_QPA_PLATFORM=xcb
source "$(dirname "$0")/../../scripts/xvfb.sh"
source "$(dirname "$0")/checks.sh"
claim_artifacts

# The window's layout in its own pixels, below the menu bar: the palette box
# and the preview box, each inside an edge, as the build wrote it.
source "$(dirname "$program")/window_geometry.sh"
screen_width=1024

failures=0
total_failures=0
step="start"
fail() { # what was seen and what was expected
  echo "FAIL [scale $scale] $step: $1"
  failures=$((failures + 1))
}

end_session() {
  if [ -n "${program_pid:-}" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  program_pid=
  end_xvfb
}
trap end_session EXIT

# device_edge L: the device column or row where the window's pixel edge L
# falls at this scale, counted from the window's left or top.
device_edge() { awk -v l="$1" -v s="$scale" 'BEGIN { printf "%d", int(l * s + 0.5) }'; }

# screenshot NAME: the whole screen as NAME.png and as raw RGB for pixel reads.
screenshot() {
  import -window root "$artifacts/$1.png"
  convert "$artifacts/$1.png" -depth 8 "rgb:$artifacts/$1.rgb"
}
quick_screenshot() { import -window root -depth 8 "rgb:$artifacts/screen.rgb"; }
pixel_in() { # NAME x y -> r,g,b at screen pixel x, y of NAME.rgb
  od -An -tu1 -j $((($3 * screen_width + $2) * 3)) -N3 "$artifacts/$1.rgb" | awk '{ printf "%d,%d,%d", $1, $2, $3 }'
}
shown() { pixel_in "palette-$scale" "$@"; } # what the screen showed before the presses
# colours_in NAME X Y W H: the distinct colours of a rectangle of NAME.png, one per line.
colours_in() {
  convert "$artifacts/$1.png" -crop "$4x$5+$2+$3" +repage -unique-colors -depth 8 txt:- |
    sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

start_session() {
  start_xvfb
  QT_SCALE_FACTOR=$scale "$program" >"$artifacts/program-$scale.log" 2>&1 &
  program_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tintora 2000$' | head -n 1)
  [ -n "$window" ] || { fail "no window titled 'Tintora 2000'"; return 1; }
  wait_until_still 30 eval 'xwininfo -id "$window" | xwininfo_geometry' ||
    { fail "the window's place did not hold still within 30 s: $waited"; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # The menu bar's height in the window's own pixels: what the window's
  # height leaves above the client area.
  menu=$(awk -v h="$HEIGHT" -v s="$scale" -v c="$client_height" 'BEGIN { printf "%d", int(h / s + 0.5) - c }')
}

# box_device LEFT TOP WIDTH HEIGHT INSET: sets left, top, right, bottom (the
# last device column and row plus one) on the screen of the box's rectangle
# shrunk by INSET window pixels on every side.
box_device() {
  left=$((X + $(device_edge $(($1 + $5)))))
  top=$((Y + $(device_edge $((menu + $2 + $5)))))
  right=$((X + $(device_edge $(($1 + $3 - $5)))))
  bottom=$((Y + $(device_edge $((menu + $2 + $4 - $5)))))
}

# check_edge_band NAME LEFT TOP WIDTH HEIGHT: every device pixel of the box's
# edge is grey and none shows the window's background.
check_edge_band() {
  local outer_left outer_top outer_right outer_bottom colour
  box_device "$2" "$3" "$4" "$5" 0
  outer_left=$left outer_top=$top outer_right=$right outer_bottom=$bottom
  box_device "$2" "$3" "$4" "$5" $edge_width
  local bands=("$((outer_right - outer_left)) $((top - outer_top)) $outer_left $outer_top"
    "$((outer_right - outer_left)) $((outer_bottom - bottom)) $outer_left $bottom"
    "$((left - outer_left)) $((bottom - top)) $outer_left $top"
    "$((outer_right - right)) $((bottom - top)) $right $top")
  local band
  for band in "${bands[@]}"; do
    read -r w h x y <<<"$band"
    while read -r colour; do
      IFS=, read -r r g b <<<"$colour"
      if [ "$colour" == "$background" ]; then
        fail "the $1 box's edge shows the window's background $colour in ${w}x$h+$x+$y; expected the edge's colours only"
      elif [ "$r" != "$g" ] || [ "$g" != "$b" ]; then
        fail "the $1 box's edge shows $colour in ${w}x$h+$x+$y; expected grey edge colours only"
      fi
    done < <(colours_in "$1-$scale" "$x" "$y" "$w" "$h")
  done
}

read_preview() { # sets preview to the colour in the preview's middle, read from a fresh screenshot
  quick_screenshot
  preview=$(pixel_in screen "$preview_x" "$preview_y")
}
wait_preview() { # expected colour; waits up to 30 s for the preview to show it
  local deadline=$((SECONDS + 30))
  for (( ; ; )); do
    read_preview
    [ "$preview" == "$1" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# copied_colour: the colour the program holds once it has served every
# input sent so far: Ctrl+C, sent after them, puts it on the clipboard,
# which holds a marker of the test's own until then. Sets copied.
copied_colour() {
  printf 'none' | xclip -selection clipboard -i
  # xclip takes the clipboard once it has gone to the background.
  wait_until 30 eval '[ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" == none ]' || true
  xdotool key ctrl+c
  wait_until 30 eval '[ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" != none ]' || true
  copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
}
click_at() { xdotool mousemove "$1" "$2" mousedown 1 mouseup 1; }

# A pixel well inside the palette whose colour lies on none of its edges;
# pressed before a test press so that a press that takes nothing shows.
reference_press() { # the colour the next press must not be confused with
  local ref=0
  [ "${reference_colour[0]}" == "$1" ] && ref=1
  click_at "${reference_x[$ref]}" "${reference_y[$ref]}"
  wait_preview "${reference_colour[$ref]}" ||
    fail "press on the reference pixel ${reference_x[$ref]}, ${reference_y[$ref]}: preview shows $preview; expected ${reference_colour[$ref]}"
  current=${reference_colour[$ref]}
}

presses=0
press_failures=0
# press_inside X Y WHERE: the press takes the colour shown at X, Y.
press_inside() {
  local shown
  shown=$(shown "$1" "$2")
  step="press on screen pixel $1, $2 ($3)"
  presses=$((presses + 1))
  [ "$current" == "$shown" ] && reference_press "$shown"
  click_at "$1" "$2"
  if wait_preview "$shown"; then
    current=$shown
  else
    fail "screen showed $shown there; preview took $preview"
    press_failures=$((press_failures + 1))
    current=$preview
  fi
}
# press_outside X Y WHERE: the press takes nothing.
press_outside() {
  step="press on screen pixel $1, $2 ($3)"
  presses=$((presses + 1))
  local shown
  shown=$(shown "$1" "$2")
  reference_press "$shown"
  click_at "$1" "$2"
  copied_colour
  if [ "$copied" != "$(hex_of "$current")" ]; then
    read_preview
    fail "a press beside the palette (screen showing $shown) took $copied (the preview shows $preview); expected it to take nothing"
    press_failures=$((press_failures + 1))
    current=$preview
  fi
}

run_scale() {
  failures=0
  step="start"
  if ! start_session; then
    total_failures=$((total_failures + failures))
    end_session
    return 0
  fi
  xdotool windowfocus --sync "$window"
  screenshot "palette-$scale"
  background=$(shown $((X + $(device_edge 380))) $((Y + $(device_edge $((menu + 8 + 95))))))

  step="the palette box's edge"
  check_edge_band palette "${palette_box[@]}"
  box_device "${preview_box[@]}" $edge_width
  preview_x=$(((left + right) / 2))
  preview_y=$(((top + bottom) / 2))
  box_device "${palette_box[@]}" $edge_width
  local c0=$left r0=$top c1=$right r1=$bottom

  local along_x=() along_y=() k x y
  for k in 0 1 2; do along_x+=($((c0 + k)) $((c1 - 1 - k))); along_y+=($((r0 + k)) $((r1 - 1 - k))); done
  for k in 1 2 3 4 5 6; do along_x+=($((c0 + (c1 - c0) * k / 7))); along_y+=($((r0 + (r1 - r0) * k / 7))); done
  local inside_x=() inside_y=()
  for k in $(seq 0 29); do
    inside_x+=($((c0 + 2 + (k * 37) % (c1 - c0 - 4))))
    inside_y+=($((r0 + 2 + (k * 53) % (r1 - r0 - 4))))
  done
  local inner_left=$((palette_box[0] + edge_width)) inner_top=$((menu + palette_box[1] + edge_width))
  reference_x=($(($(device_edge $((inner_left + 90))) + X)) $(($(device_edge $((inner_left + 60))) + X)))
  reference_y=($(($(device_edge $((inner_top + 90))) + Y)) $(($(device_edge $((inner_top + 120))) + Y)))
  reference_colour=("$(shown "${reference_x[0]}" "${reference_y[0]}")" "$(shown "${reference_x[1]}" "${reference_y[1]}")")

  presses=0
  press_failures=0
  current=$(shown "$preview_x" "$preview_y")
  for x in "${along_x[@]}"; do
    press_inside "$x" "$r0" "top edge"
    press_inside "$x" $((r0 + 1)) "below the top edge"
    press_outside "$x" $((r0 - 1)) "above the top edge"
    press_inside "$x" $((r1 - 1)) "bottom edge"
    press_inside "$x" $((r1 - 2)) "above the bottom edge"
    press_outside "$x" "$r1" "below the bottom edge"
  done
  for y in "${along_y[@]}"; do
    press_inside "$c0" "$y" "left edge"
    press_inside $((c0 + 1)) "$y" "right of the left edge"
    press_outside $((c0 - 1)) "$y" "left of the left edge"
    press_inside $((c1 - 1)) "$y" "right edge"
    press_inside $((c1 - 2)) "$y" "left of the right edge"
    press_outside "$c1" "$y" "right of the right edge"
  done
  for k in $(seq 0 29); do press_inside "${inside_x[$k]}" "${inside_y[$k]}" "inside"; done
  echo "scale $scale: $((presses - press_failures)) of $presses presses took the colour shown under the pointer (or nothing beside the palette)"

  # The preview after a pick: its inner area wholly the picked colour, its
  # edge without a seam of the window behind.
  step="the preview after a pick"
  screenshot "preview-$scale"
  box_device "${preview_box[@]}" $edge_width
  local fills
  fills=$(colours_in "preview-$scale" "$left" "$top" $((right - left)) $((bottom - top)) | tr '\n' ' ')
  [ "$fills" == "$current " ] || fail "the preview's inner area ${left}..$((right - 1)) x ${top}..$((bottom - 1)) shows $fills; expected $current alone"
  check_edge_band preview "${preview_box[@]}"

  end_session
  total_failures=$((total_failures + failures))
}

for scale in "${scales[@]}"; do run_scale; done
echo "scale end-to-end: $total_failures failed"
[ "$total_failures" -eq 0 ]
