#!/usr/bin/env bash
# Ten thousand pointer moves over the palette with the left button held,
# then checks that the window shows the colour under the last position,
# that it still answers (Ctrl+C gives the right text) and that its resident
# memory did not grow beyond noise.
# Usage: load_e2e.sh PROGRAM [ARTIFACT_DIR] [memory-report-only]
# With memory-report-only the growth is printed but not judged: under
# AddressSanitizer freed memory waits in quarantine, and LeakSanitizer judges
# leaks there instead.
set -euo pipefail
program=$1
artifacts=${2:-$(mktemp -d)}
judge_memory=true
[ "${3:-}" == memory-report-only ] && judge_memory=false
mkdir -p "$artifacts"
moves=10000
allowed_growth_kib=4096
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

source "$(dirname "$0")/checks.sh"
claim_artifacts
source "$(dirname "$0")/window_session.sh"
open_program_window "$program" "$artifacts/program.log"
xdotool windowfocus --sync "$window"

rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$program_pid/status"; }

# Moves sweep the inner area on a fixed walk inside the picking bounds.
move_batch() { # first count
  local args=() i x y
  for ((i = $1; i < $1 + $2; i++)); do
    x=$((1 + (i * 7) % 184))
    y=$((1 + (i * 13) % 184))
    args+=(mousemove $((palette_x + x)) $((palette_y + y)))
  done
  xdotool "${args[@]}"
}

# shown_after_moves FIRST COUNT: once the preview shows the colour under the
# last of those moves, the program has served every move before it.
preview_now() { import -window root "$artifacts/$1.png"; pixel_of "$artifacts/$1.png" "$preview_x" "$preview_y"; }
shown_after_moves() {
  local last=$(($1 + $2 - 1)) expected
  import -window root "$artifacts/palette.png"
  expected=$(pixel_of "$artifacts/palette.png" $((palette_x + 1 + (last * 7) % 184)) $((palette_y + 1 + (last * 13) % 184)))
  wait_for_output 60 "$expected" preview_now "$3" || fail "after $2 moves the preview shows $waited, the last position's colour is $expected"
}

xdotool mousemove $((palette_x + 90)) $((palette_y + 90)) mousedown 1
move_batch 0 1000 # warm-up: caches, glyphs and buffers settle
shown_after_moves 0 1000 after-warm-up
rss_before=$(rss_kib)
start=$(date +%s.%N)
for ((first = 1000; first < moves; first += 1000)); do
  move_batch "$first" 1000
done
end=$(date +%s.%N)
xdotool mouseup 1
shown_after_moves 0 "$moves" after-load
rss_after=$(rss_kib)
last=$((moves - 1))
last_x=$((1 + (last * 7) % 184))
last_y=$((1 + (last * 13) % 184))

import -window root "$artifacts/after-load.png"
pixel() { pixel_of "$artifacts/after-load.png" "$@"; }
expected=$(pixel $((palette_x + last_x)) $((palette_y + last_y)))
shown=$(pixel $preview_x $preview_y)
[ "$shown" == "$expected" ] || fail "preview shows $shown, the last position ($last_x, $last_y) is $expected"

xdotool key ctrl+c
IFS=, read -r r g b <<<"$expected"
want=$(printf '#%02X%02X%02X' "$r" "$g" "$b")
wait_for_output 30 "$want" timeout 5 xclip -o -selection clipboard || true
got=$waited
[ "$got" == "$want" ] || fail "Ctrl+C after the load gave '$got', expected '$want'"

growth=$((rss_after - rss_before))
[ "$growth" -le "$allowed_growth_kib" ] || [ "$judge_memory" == false ] || fail "resident memory grew by $growth KiB (allowed $allowed_growth_kib)"
printf 'load: %d moves in %.1f s (after a warm-up of 1000), resident memory %d -> %d KiB (%+d KiB), last colour %s\n' \
  "$((moves - 1000))" "$(awk "BEGIN { print $end - $start }")" "$rss_before" "$rss_after" "$growth" "$want"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=
[ "$failures" -eq 0 ] && echo "load: 1 passed, 0 failed" || echo "load: 0 passed, 1 failed"
[ "$failures" -eq 0 ]
