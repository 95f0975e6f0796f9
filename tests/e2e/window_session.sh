# Shared by the end-to-end scripts: a private Xvfb with the program started on
# it, its window found by title, and the places of the palette and the preview
# on the screen.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

# open_program_window PROGRAM LOG: sets program_pid, window, X, Y, WIDTH,
# HEIGHT, client_y (the client area's top), palette_x/palette_y (the palette's
# inner pixel 0, 0) and preview_x/preview_y (a pixel in the preview's middle).
# The program and the server are ended when the calling script exits.
open_program_window() {
  start_xvfb
  "$1" >"$2" 2>&1 &
  program_pid=$!
  trap 'end_program_window' EXIT
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tintora 2000$' | head -n 1)
  [ -n "$window" ] || { echo "FAIL: no window titled 'Tintora 2000'"; exit 1; }
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$window")"
  client_y=$((Y + HEIGHT - 220))
  palette_x=$((X + 384 + 2))
  palette_y=$((client_y + 8 + 2))
  preview_x=$((X + 8 + 2 + 74))
  preview_y=$((client_y + 16 + 2 + 86))
}

end_program_window() {
  [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
}
