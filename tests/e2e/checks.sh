# claim_artifacts: makes $artifacts this run's own: the folder given, or,
# where another run (a second ctest of the same build) holds it, one beside
# it named after this run. Held until the script and what it started end.
claim_artifacts() {
  mkdir -p "$artifacts"
  exec {artifacts_lock}>"$artifacts/.in-use"
  if ! flock -n "$artifacts_lock"; then
    exec {artifacts_lock}>&-
    artifacts="$artifacts-$$"
    mkdir -p "$artifacts"
    echo "artifacts in $artifacts: another run holds the usual folder"
  fi
}

# The end-to-end scripts' checks: each counts a pass, or prints the failed
# step with what it expected and what it saw. A script that defines
# check_prefix has its output put before each failure (the scale, the step).
passes=0
failures=0

check() { # description, expected, actual
  if [ "$2" == "$3" ]; then
    passes=$((passes + 1))
  else
    echo "FAIL: $(declare -F check_prefix >/dev/null && check_prefix)$1: expected '$2', got '$3'"
    failures=$((failures + 1))
  fi
}

check_near() { # description, expected, actual, tolerance
  local difference=$(($3 - $2))
  if [ "${difference#-}" -le "$4" ]; then
    passes=$((passes + 1))
  else
    echo "FAIL: $(declare -F check_prefix >/dev/null && check_prefix)$1: expected $2 (within $4), got $3"
    failures=$((failures + 1))
  fi
}

# pixel_of IMAGE X Y: "r,g,b" of one pixel of a screenshot.
pixel_of() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}

hex_of() { # "r,g,b" -> "#RRGGBB"
  local red green blue
  IFS=, read -r red green blue <<<"$1"
  printf '#%02X%02X%02X' "$red" "$green" "$blue"
}

# load_window_geometry PROGRAM: client_width, client_height, palette_box and
# preview_box (left top width height) and edge_width, as the build wrote them
# beside the program from the window's layout.
load_window_geometry() {
  local geometry
  geometry="$(dirname "$1")/window_geometry.sh"
  [ -f "$geometry" ] || { echo "FAIL: reading the window's layout: expected $geometry beside the program; it is missing"; exit 1; }
  source "$geometry"
}

# start_window_manager LOG: starts WINDOW_MANAGER (none unless set, or
# "openbox") on the display, its output in LOG, and waits until it manages
# the screen; its process id in wm_pid. Stops the script where it never does.
start_window_manager() {
  wm_pid=
  [ -n "${WINDOW_MANAGER:-}" ] || return 0
  "$WINDOW_MANAGER" --sm-disable >"$1" 2>&1 &
  wm_pid=$!
  wait_until 30 eval "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" ||
    { echo "FAIL: starting $WINDOW_MANAGER: expected it to manage the screen within 30 s; it did not"; exit 1; }
}

# xwininfo_geometry: from xwininfo's report on standard input, the window's
# absolute place and size as "X Y WIDTH HEIGHT".
xwininfo_geometry() {
  awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /^ *Width:/ {w = $2}
    /^ *Height:/ {print x, y, w, $2}'
}

# The scripts' waits: each for a state, tried again every 50 ms up to a
# ceiling far beyond what a busy machine takes, never a fixed time.
# wait_until SECONDS COMMAND...: until COMMAND succeeds; false if it never did.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# wait_for_output SECONDS EXPECTED COMMAND...: until COMMAND prints EXPECTED;
# its last output is left in $waited, for the check that follows.
wait_for_output() {
  local deadline=$((SECONDS + $1)) expected=$2
  shift 2
  for (( ; ; )); do
    waited=$("$@" 2>&1 || true)
    [ "$waited" == "$expected" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# wait_until_still SECONDS COMMAND...: until COMMAND prints the same,
# non-empty, three times running, 100 ms apart (a window that the window
# manager has placed and the program has centred); the output in $waited.
wait_until_still() {
  local deadline=$((SECONDS + $1)) last= same=0
  shift
  for (( ; ; )); do
    waited=$("$@" 2>/dev/null || true)
    if [ -n "$waited" ] && [ "$waited" == "$last" ]; then
      same=$((same + 1))
      [ "$same" -ge 2 ] && return 0
    else
      same=0
    fi
    last=$waited
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
