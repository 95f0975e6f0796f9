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

# xwininfo_geometry: from xwininfo's report on standard input, the window's
# absolute place and size as "X Y WIDTH HEIGHT".
xwininfo_geometry() {
  awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /^ *Width:/ {w = $2}
    /^ *Height:/ {print x, y, w, $2}'
}
