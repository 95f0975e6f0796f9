# Shared by the end-to-end scripts: a private Xvfb, optionally with a window
# manager, the program started on it through Qt's X11 platform whatever the
# caller's environment says, its window found by title, and the places of the
# palette and the preview on the screen in device pixels.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

# What the program is tested on: Qt's X11 platform at SCALE (1 unless set),
# under WINDOW_MANAGER (none unless set, or "openbox").
export QT_QPA_PLATFORM=xcb
export QT_SCALE_FACTOR=${SCALE:-1}
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

# open_program_window PROGRAM LOG: sets program_pid, window, X, Y, WIDTH,
# HEIGHT (the client window, menu bar included), client_y (the client area's
# top), palette_x/palette_y (the palette's inner pixel 0, 0) and
# preview_x/preview_y (a pixel in the preview's middle), and scale. The
# program, the window manager and the server end when the calling script exits.
open_program_window() {
  scale=$QT_SCALE_FACTOR
  load_window_geometry "$1"
  start_xvfb
  trap 'end_program_window' EXIT
  start_window_manager "$2.wm"
  "$1" >"$2" 2>&1 &
  program_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tintora 2000$' | head -n 1) || true
  if [ -z "$window" ]; then
    echo "FAIL: starting the program ($QT_QPA_PLATFORM, scale $scale, window manager ${WINDOW_MANAGER:-none}):" \
      "expected a window titled 'Tintora 2000' within 60 s; none appeared. The program said:"
    sed 's/^/    /' "$2"
    exit 1
  fi
  if ! wait_until_still 30 window_placement; then
    echo "FAIL: the window's place: expected it to hold still${WINDOW_MANAGER:+ in the frame of $WINDOW_MANAGER} within 30 s;" \
      "last seen '$waited'"
    exit 1
  fi
  read -r X Y WIDTH HEIGHT < <(xwininfo -id "$window" | xwininfo_geometry)
  client_y=$((Y + HEIGHT - client_height * scale))
  palette_x=$((X + (palette_box[0] + edge_width) * scale))
  palette_y=$((client_y + (palette_box[1] + edge_width) * scale))
  preview_x=$((X + (preview_box[0] + preview_box[2] / 2) * scale))
  preview_y=$((client_y + (preview_box[1] + preview_box[3] / 2) * scale))
}

# The window's place and size, and under a window manager its frame's
# extents; nothing while the manager has not framed it yet.
window_placement() {
  local extents=
  if [ -n "${WINDOW_MANAGER:-}" ]; then
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p')
    [ -n "$extents" ] || return 0
  fi
  echo "$(xwininfo -id "$window" | xwininfo_geometry) $extents"
}

# The number of windows the program shows: its menus are windows of their own.
program_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l; }

end_program_window() {
  local pid
  for pid in ${program_pid:-} ${wm_pid:-}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  end_xvfb
}
