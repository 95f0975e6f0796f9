#!/usr/bin/env bash
# Shows two builds of the program the same way and compares what the screen
# shows, byte for byte: the window, the open File menu, the About box, and
# the window again with a text beyond ASCII typed into a hexadecimal box
# (pasted; TYPED sets it), at scale 1 and 2, each under the fonts of the machine and, with
# FONT_CONFIGS, under other fontconfig configurations (the large font set of
# bench/font_set.sh). Each screenshot is the whole screen of a fresh Xvfb
# with no window manager, in raw RGB; they are kept in OUT_DIR.
#
# Usage: bash bench/same_faces.sh PROGRAM_A PROGRAM_B OUT_DIR   (FONT_CONFIGS="name=file ...", SCALES="1 2")
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/xvfb.sh
program_a=$1 program_b=$2 out=$3
mkdir -p "$out"
configs=("machine=" ${FONT_CONFIGS:-})
differences=0

# wait_for_window NAME: the id of the first visible window titled NAME.
wait_for_window() { timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }
# settle: two screenshots in a row that are the same.
settle() {
  local previous="" now
  for _ in $(seq 100); do
    now=$(import -window root -depth 8 rgb:- | sha256sum)
    [ "$now" = "$previous" ] && return 0
    previous=$now
    sleep 0.2
  done
  return 1
}
shoot() { settle; import -window root -depth 8 "rgb:$1"; }

# show PROGRAM PREFIX: the three screenshots of one program.
show() {
  local program=$1 prefix=$2 window
  # A screen that holds the window at its scale.
  XVFB_SCREEN=$((1024 * ${scale%.*}))x$((768 * ${scale%.*}))x24 start_xvfb
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$program" >"$prefix.log" 2>&1 &
  local pid=$!
  window=$(wait_for_window 'Tintora 2000')
  shoot "$prefix-window.rgb"
  # The menu bar is what the window's height leaves above the client area;
  # its titles stand where the layout's "File" and "Help" do in any of
  # the fonts.
  local X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local s=$scale menu_height
  menu_height=$(awk -v h="$HEIGHT" -v s="$s" 'BEGIN { printf "%d", h - 220 * s }')
  local bar_y=$((Y + menu_height / 2))
  xdotool mousemove "$(awk -v x="$X" -v s="$s" 'BEGIN { printf "%d", x + 20 * s }')" "$bar_y" click 1
  shoot "$prefix-menu.rgb"
  xdotool key Escape
  xdotool mousemove "$(awk -v x="$X" -v s="$s" 'BEGIN { printf "%d", x + 98 * s }')" "$bar_y" click 1
  settle
  xdotool mousemove "$(awk -v x="$X" -v s="$s" 'BEGIN { printf "%d", x + 110 * s }')" \
    "$(awk -v y="$Y" -v m="$menu_height" -v s="$s" 'BEGIN { printf "%d", y + m + 12 * s }')" click 1
  wait_for_window tintora >/dev/null
  # The pointer away from every button, so that none is drawn hovered.
  xdotool mousemove 0 0
  shoot "$prefix-about.rgb"
  xdotool key Return
  wait_for_window 'Tintora 2000' >/dev/null
  # Text4, the red hexadecimal box: 33x19 at 168,192 of the client area.
  xdotool mousemove "$(awk -v x="$X" -v s="$s" 'BEGIN { printf "%d", x + 184 * s }')" \
    "$(awk -v y="$Y" -v m="$menu_height" -v s="$s" 'BEGIN { printf "%d", y + m + 201 * s }')" click 1
  # Pasted, in one piece: typing characters no key has makes xdotool change
  # the keyboard's map for each, which a program may read late.
  printf '%s' "${TYPED:-Жé€ΩẞЯ中文}" | xclip -selection clipboard
  xdotool key End key ctrl+v
  # The keyboard's focus away from the window, so that no cursor blinks in
  # a box.
  xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id:/ { print $4 }')" mousemove 0 0
  shoot "$prefix-typed.rgb"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  end_xvfb
}

for scale in ${SCALES:-1 2}; do
  for entry in "${configs[@]}"; do
    name=${entry%%=*} file=${entry#*=}
    if [ -n "$file" ]; then export FONTCONFIG_FILE=$file; else unset FONTCONFIG_FILE; fi
    show "$program_a" "$out/a-$name-$scale"
    show "$program_b" "$out/b-$name-$scale"
    for shot in window menu about typed; do
      if cmp -s "$out/a-$name-$scale-$shot.rgb" "$out/b-$name-$scale-$shot.rgb"; then
        echo "same:      $shot, $name fonts, scale $scale"
      else
        echo "DIFFERENT: $shot, $name fonts, scale $scale"
        differences=$((differences + 1))
      fi
    done
  done
done
unset FONTCONFIG_FILE
echo "$differences screenshots differ"
[ "$differences" -eq 0 ]
