#!/usr/bin/env bash
# Runs the real program on a desktop's own compositor as that desktop starts
# its programs (a Wayland session with Xwayland beside it, no platform
# named), and again forced onto the other platform, at each scale; checks
# the platform it took, its title and title-bar buttons, that its frame is
# centred where the desktop lets a program place itself, picks on the
# palette read back from a screenshot and the clipboard, Help > About and
# File > Exit.
# Usage (as root: the compositor runs as the unprivileged test user):
#   desktop_e2e.sh gnome|kde PROGRAM [ARTIFACT_DIR]
# SCALES sets the scales, "1 2" on GNOME and "1 2 1.25" on KDE unless set.
# Prints each failed check, then the counts of passed and failed checks.
set -Eeuo pipefail
desktop=$1
program=$(realpath "$2")
artifacts=${3:-$(mktemp -d)}
mkdir -p "$artifacts"
source "$(dirname "$0")/checks.sh"
claim_artifacts
source "$(dirname "$0")/desktop_session.sh"
load_window_geometry "$program"
find_palette="$(dirname "$0")/find_palette.py"
case $desktop in
gnome) desktop_name=GNOME native=xcb other=wayland default_scales="1 2" ;;
kde) desktop_name=KDE native=wayland other=xcb default_scales="1 2 1.25" ;;
*) echo "usage: $0 gnome|kde PROGRAM [ARTIFACT_DIR]"; exit 2 ;;
esac
read -r -a scales <<<"${SCALES:-$default_scales}"
scale=1
platform=
step=setup
trap 'echo "FAIL: $desktop, scale $scale, $platform, $step: this command failed (line $LINENO): $BASH_COMMAND"' ERR
check_prefix() { echo -n "$desktop, scale $scale, $platform, $step: "; }

start_wayland_session "$(mktemp -d)"
install -m 755 "$program" "$session_dir/tintora"
program="$session_dir/tintora"

fractional() { awk -v s="$scale" 'BEGIN { exit !(s != int(s)) }'; }
device() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", int(v * s + 0.5) }'; }

screenshot() { # name: the compositor's whole output
  shot="$artifacts/$desktop-scale$scale-$platform-$1.png"
  import -window root "$shot"
}
pixel() { pixel_of "$shot" "$@"; }
clipboard() { # as the platform's own programs read it
  if [ "$platform" == xcb ]; then
    as_wayland_user timeout 5 xclip -o -selection clipboard 2>&1 || true
  else
    as_wayland_user timeout 5 wl-paste --no-newline 2>&1 || true
  fi
}

# The window found on the screen by its palette: sets palette_x, palette_y
# (the palette's pixel 0, 0), client_x, client_y (the client area's top left)
# and preview_x, preview_y, in device pixels.
find_window() {
  local found last= deadline=$((SECONDS + 300))
  while [ "$SECONDS" -lt "$deadline" ]; do
    screenshot "$1"
    found=$(convert "$shot" rgb:- | python3 "$find_palette" "$screen_width" "$(device 116)")
    # The window a run starts with shows a black preview (one still closing
    # from the run before shows the colour picked last), and its place
    # counts once it holds still.
    if [ -n "$found" ] && read -r palette_x palette_y <<<"$found" && locate_controls &&
      [ "$(pixel "$preview_x" "$preview_y")" == "0,0,0" ]; then
      [ "$found" == "$last" ] && return 0
      last=$found
    else
      last=
    fi
    sleep 0.2
  done
  return 1
}

locate_controls() {
  client_x=$((palette_x - $(device $((palette_box[0] + edge_width)))))
  client_y=$((palette_y - $(device $((palette_box[1] + edge_width)))))
  preview_x=$((client_x + $(device $((preview_box[0] + preview_box[2] / 2)))))
  preview_y=$((client_y + $(device $((preview_box[1] + preview_box[3] / 2)))))
}

# The program's own X11 window of that title: mutter 48 draws X11 frames in
# a client of its own (WM_CLASS "mutter-x11-frames") that carries the same
# title.
x11_window() {
  as_wayland_user xdotool search --all --onlyvisible --pid "$program_pid" --name "^$1\$" 2>/dev/null | head -n 1 || true
}

preview_now() { screenshot "$1"; pixel "$preview_x" "$preview_y"; } # a fresh screenshot's preview pixel

# open_menu X Y: clicks a menu's title and waits until its menu is open (on
# X11 a window of the program's own, on Wayland a popup the compositor has
# configured).
open_menu() {
  local lines
  lines=$(wc -l <"$program_log")
  xdotool mousemove "$1" "$2" click 1
  if [ "$platform" == xcb ]; then
    wait_until 30 eval '[ "$(as_wayland_user xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l)" -ge 2 ]'
  else
    wait_until 30 eval 'tail -n +"$((lines + 1))" "$program_log" | grep -qE "^\[[ 0-9.]+\] ([{][^}]*[}] +)?xdg_popup[@#][0-9]+\.configure\("'
  fi || check "a menu open after a click on its title" yes no
}

# The visible frame round an X11 window as "X Y WIDTH HEIGHT", measured on
# the frame window that holds it (the root's child above it): kwin 5.27
# gives its extents unscaled at another scale than 1, and mutter's leave out
# its invisible border pixels.
x11_frame() {
  local frame_window=$1 parent frame client sides left right top bottom
  while parent=$(as_wayland_user xwininfo -children -id "$frame_window" | grep 'Parent window id:') &&
    [[ $parent != *"(the root window)"* ]]; do
    frame_window=$(grep -oE '0x[0-9a-f]+' <<<"$parent")
  done
  read -r -a frame < <(as_wayland_user xwininfo -id "$frame_window" | xwininfo_geometry)
  read -r -a client < <(as_wayland_user xwininfo -id "$1" | xwininfo_geometry)
  if [ "${frame[2]}" -eq "${client[2]}" ] && [ "${frame[3]}" -eq "${client[3]}" ]; then
    # kwin 6 holds an X11 window in a frame window of its own size and draws
    # the frame outside the X server's windows: the frame is the window
    # grown by its extents (left, right, top, bottom).
    sides=$(as_wayland_user xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    if [ -n "$sides" ]; then
      IFS=, read -r left right top bottom <<<"$sides"
      frame=($((client[0] - left)) $((client[1] - top)) $((client[2] + left + right)) $((client[3] + top + bottom)))
    fi
  else
    # mutter 48's frames client draws invisible borders round the visible
    # frame and names them on the frame window (left, right, top, bottom).
    sides=$(as_wayland_user xprop -id "$frame_window" _GTK_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    if [ -n "$sides" ]; then
      IFS=, read -r left right top bottom <<<"$sides"
      frame=($((frame[0] + left)) $((frame[1] + top)) $((frame[2] - left - right)) $((frame[3] - top - bottom)))
    fi
  fi
  echo "${frame[*]}"
}

# x11_framed_and_centred WINDOW: the manager has framed the window, set its
# extents, and the program has centred it in the frame (to a device pixel).
x11_framed_and_centred() {
  local x y width height
  as_wayland_user xprop -id "$1" _NET_FRAME_EXTENTS | grep -q ' = ' || return 1
  read -r x y width height < <(x11_frame "$1")
  local across=$((2 * x + width - screen_width)) down=$((2 * y + height - screen_height))
  [ "${across#-}" -le 2 ] && [ "${down#-}" -le 2 ]
}

# check_centred FRAME_X FRAME_Y FRAME_WIDTH FRAME_HEIGHT, in device pixels;
# prints how far the frame stands off the centre either way.
check_centred() {
  echo "placement: $desktop, scale $scale, $platform${slow:+, window manager stopped}, $frame_source: $3x$4 at $1, $2:" \
    "$(awk -v d=$((2 * $1 + $3 - screen_width)) 'BEGIN { printf "%+.1f", d / 2 }') across," \
    "$(awk -v d=$((2 * $2 + $4 - screen_height)) 'BEGIN { printf "%+.1f", d / 2 }') down, in device pixels"
  check_near "frame centred across (frame $3 wide at x $1), twice its centre" "$screen_width" $((2 * $1 + $3)) 2
  check_near "frame centred down (frame $4 high at y $2), twice its centre" "$screen_height" $((2 * $2 + $4)) 2
}

# run_program PLATFORM [slow]: with "slow", the window manager is stopped
# while the program starts and until half a second after its window exists,
# as a busy machine may hold it; only the window's place is checked then.
run_program() {
  platform=$1
  local slow=${2:-}
  local forced=()
  [ "$platform" == "$native" ] || forced=(QT_QPA_PLATFORM="$platform")
  program_log="$artifacts/$desktop-scale$scale-$platform.log"
  [ -z "$slow" ] || program_log="$artifacts/$desktop-scale$scale-$platform-slow.log"
  step="start the program${forced:+ (${forced[*]})}${slow:+ with the window manager stopped}"
  # As in the Wayland end-to-end test: Qt 6.4's Wayland platform leaves its
  # proxies to the end of the process, which shows as leaks; the leak check
  # is left to the X11 tests on their own server, here on both platforms,
  # since the X11 run starts with Qt's Wayland choice in its environment.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" set_session_variables
  [ -z "$slow" ] || kill -STOP "$desktop_pid"
  spawn_as_wayland_user XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP="$desktop_name" WAYLAND_DEBUG=1 "${forced[@]}" \
    "$program" >"$program_log" 2>&1 &
  program_pid=$!
  set_session_variables
  if [ -n "$slow" ]; then
    # The window made (and so placed and shown) before the manager goes on:
    # the half second is the delay this run is about, not a wait.
    wait_until 60 eval 'as_wayland_user xdotool search --name "^Tintora 2000\$" >/dev/null 2>&1' ||
      check "a window made while the window manager is stopped" yes no
    sleep 0.5
    kill -CONT "$desktop_pid"
  fi

  step="the window"
  if ! find_window start; then
    check "a window showing the palette within 300 s" yes no
    kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null || true
    program_pid=
    return 0
  fi
  local x11 on_wayland
  x11=$(x11_window "Tintora 2000")
  on_wayland=$(grep -cE 'xdg_toplevel[@#][0-9]+\.set_title\("Tintora 2000"\)' "$program_log" || true)
  check "platform (an X11 window, or Wayland toplevels titled 'Tintora 2000')" \
    "$platform" "$([ -n "$x11" ] && [ "$on_wayland" -eq 0 ] && echo xcb || { [ -z "$x11" ] && [ "$on_wayland" -gt 0 ] && echo wayland; } || echo "X11 window '$x11', $on_wayland Wayland titles")"
  if [ "$platform" == xcb ]; then
    # The program centres the window in its frame as the manager's events
    # arrive; a window that never gets there fails the checks below.
    wait_until 30 x11_framed_and_centred "$x11" || true
    check "title" '"Tintora 2000"' "$(as_wayland_user xprop -id "$x11" _NET_WM_NAME | sed 's/.* = //')"
    local extents left right top bottom X Y WIDTH HEIGHT
    extents=$(as_wayland_user xprop -id "$x11" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
    read -r X Y WIDTH HEIGHT < <(as_wayland_user xwininfo -id "$x11" | xwininfo_geometry)
    if [ "$desktop" == kde ] && fractional; then
      # kwin 5.27 puts a moved X11 window on the X server at the whole
      # logical pixel below where it draws it, a device pixel away at most.
      check_near "client area found on the screen across, where the window stands" "$X" "$client_x" 1
      check_near "client area found on the screen down, where the window stands" \
        "$((Y + HEIGHT - $(device "$client_height")))" "$client_y" 1
    else
      check "client area found on the screen where the window stands (x, y)" \
        "$X, $((Y + HEIGHT - $(device "$client_height")))" "$client_x, $client_y"
    fi
    check "a frame drawn by the desktop (_NET_FRAME_EXTENTS)" yes "$([ "$top" -gt 0 ] && echo yes || echo "no: '$extents'")"
    local frame
    read -r -a frame < <(x11_frame "$x11")
    frame_source="the X server's frame window"
    check_centred "${frame[@]}"
    local actions
    actions=$(as_wayland_user xprop -id "$x11" _NET_WM_ALLOWED_ACTIONS)
    check "the window manager offers no maximise" no "$(grep -q MAXIMIZE <<<"$actions" && echo yes || echo no)"
    check "the window manager offers close" yes "$(grep -q _NET_WM_ACTION_CLOSE <<<"$actions" && echo yes || echo no)"
  fi
  if [ "$desktop" == kde ]; then
    local window
    window=$(kwin_windows "$artifacts/$desktop-scale$scale-compositor.log" | jq -c 'select(.caption == "Tintora 2000")' | head -n 1)
    check "kwin's window (caption)" "Tintora 2000" "$(jq -r .caption <<<"${window:-{\}}")"
    check "Breeze's buttons: minimise, no maximise, close" "true false true" \
      "$(jq -r '"\(.minimizable) \(.maximizable) \(.closeable)"' <<<"${window:-{\}}")"
    local frame
    read -r -a frame < <(jq -r '.frame | map(tostring) | join(" ")' <<<"${window:-{\"frame\":[0,0,0,0]\}}")
    frame_source="kwin's frame"
    check_centred "$(device "${frame[0]}")" "$(device "${frame[1]}")" "$(device "${frame[2]}")" "$(device "${frame[3]}")"
  fi

  if [ -n "$slow" ]; then
    kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null || true
    program_pid=
    return 0
  fi

  step="picks on the palette"
  check "preview black at start" "0,0,0" "$(pixel "$preview_x" "$preview_y")"
  local x y colour points=("0 0" "37 62" "104 123" "180 93" "116 0" "150 20")
  # Under kwin at a fractional scale a pick cannot be checked against the
  # screenshot: on Wayland kwin scales the window's buffer, so that its
  # pixels are blends of two; on X11 its nested backend moves the pointer
  # by whole logical pixels, and the window stands on the X server a device
  # pixel from where kwin draws it, so that a press lands up to two device
  # pixels from the one aimed at.
  [ "$desktop" == kde ] && fractional && points=()
  for point in "${points[@]}"; do
    read -r x y <<<"$point"
    local px=$((palette_x + $(device "$x"))) py=$((palette_y + $(device "$y")))
    # What the last screenshot shows there: a pick changes no palette pixel.
    colour=$(pixel "$px" "$py")
    # Ctrl+C once the press has shown: the press is what gives the window
    # the keyboard, and mutter may hand it over after the key has gone.
    xdotool mousemove "$px" "$py" click 1
    wait_for_output 120 "$colour" preview_now "after-$x-$y" || true
    check "preview after a press at palette pixel ($x, $y)" "$colour" "$waited"
    xdotool key ctrl+c
    wait_for_output 120 "$(hex_of "$colour")" clipboard || true
    check "Ctrl+C after a press at palette pixel ($x, $y)" "$(hex_of "$colour")" "$waited"
  done

  step="Help > About"
  # With the mouse, Help and then its one item: kwin refuses a menu opened
  # by the arrow keys from another.
  open_menu $((client_x + $(device 95))) $((client_y - $(device 8)))
  xdotool mousemove $((client_x + $(device 105))) $((client_y + $(device 12))) click 1
  local about=no
  if [ "$platform" == xcb ]; then
    wait_until 30 eval '[ -n "$(x11_window tintora)" ]' && about=yes
  else
    wait_until 30 grep -qE 'xdg_toplevel[@#][0-9]+\.set_title\("tintora"\)' "$program_log" && about=yes
  fi
  check "a box titled 'tintora'" yes "$about"
  # Where the window manager has put it.
  [ "$platform" == xcb ] && { wait_until_still 30 eval 'as_wayland_user xwininfo -id "$(x11_window tintora)" | xwininfo_geometry' || true; }
  screenshot about
  # Into the box at its lower left corner where the desktop tells where it
  # is, then Return presses its OK.
  local box=
  if [ "$platform" == xcb ]; then
    box=$(as_wayland_user xwininfo -id "$(x11_window tintora)" | xwininfo_geometry | awk '{print $1 + 8, $2 + $4 - 8}')
  elif [ "$desktop" == kde ]; then
    box=$(kwin_windows "$artifacts/$desktop-scale$scale-compositor.log" | jq -r --arg s "$scale" \
      'select(.caption == "tintora") | .frame | "\((.[0] + 8) * ($s | tonumber) | floor) \((.[1] + .[3] - 8) * ($s | tonumber) | floor)"' | head -n 1)
  fi
  if [ -n "$box" ]; then
    xdotool mousemove $box click 1
    # Return once the box has the keyboard.
    if [ "$platform" == xcb ]; then
      wait_until 30 eval '[ "$(as_wayland_user xprop -root _NET_ACTIVE_WINDOW | sed -n "s/.*window id # //p")" == "$(printf "0x%x" "$(x11_window tintora)")" ]'
    else
      wait_until 30 eval 'kwin_windows "$artifacts/$desktop-scale$scale-compositor.log" | jq -e "select(.caption == \"tintora\" and .active)" >/dev/null'
    fi || check "the box active after a click into it" yes no
  fi
  xdotool key Return
  if [ "$platform" == xcb ]; then
    wait_until 30 eval '[ -z "$(x11_window tintora)" ]' || true
    check "the box gone after Return" "" "$(x11_window tintora)"
  else
    local toplevel
    toplevel=$(grep -oE 'xdg_toplevel[@#][0-9]+\.set_title\("tintora"\)' "$program_log" | tail -n 1 | sed 's/\..*//' || true)
    wait_until 30 grep -qF -- "-> $toplevel.destroy()" "$program_log" || true
    check "the box gone after Return (its toplevel destroyed)" yes \
      "$(grep -qF -- "-> $toplevel.destroy()" "$program_log" && echo yes || echo no)"
  fi

  step="File > Exit"
  open_menu $((client_x + $(device 15))) $((client_y - $(device 8)))
  xdotool mousemove $((client_x + $(device 30))) $((client_y + $(device 12))) click 1
  wait_until 30 eval '! kill -0 "$program_pid" 2>/dev/null' || true
  local status=0
  if kill -0 "$program_pid" 2>/dev/null; then
    check "program ended" ended running
    kill "$program_pid" 2>/dev/null || true
  else
    wait "$program_pid" || status=$?
    check "exit status" 0 "$status"
  fi
  program_pid=
}

for scale in "${scales[@]}"; do
  step="start $desktop"
  platform=
  start_desktop "$desktop" "$scale" "$artifacts/$desktop-scale$scale-compositor.log"
  run_program "$native"
  run_program "$other"
  # The window placed on X11 by the program itself, with the manager late.
  run_program xcb slow
  end_desktop
done

echo "end-to-end ($desktop_name): $passes passed, $failures failed; logs and screenshots in $artifacts"
[ "$failures" -eq 0 ] || exit 1
