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
