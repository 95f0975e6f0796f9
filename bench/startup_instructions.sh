#!/usr/bin/env bash
# The instructions a program runs from its exec until two seconds after its
# window is on the screen (valgrind's callgrind), under a fresh Xvfb and a
# session bus of its own: a count that the machine's load does not move, to
# set beside the side-by-side times. Extra words before PROGRAM are
# NAME=VALUE variables to run it with (FONTCONFIG_FILE=...).
#
# Usage: bash bench/startup_instructions.sh [NAME=VALUE ...] PROGRAM TITLE   (needs valgrind)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/xvfb.sh
variables=()
while [ $# -gt 2 ]; do variables+=("$1"); shift; done
program=$1 title=$2
out=$(mktemp)
start_xvfb
trap 'end_xvfb; rm -f "$out" "$out.log"' EXIT
env "${variables[@]}" QT_QPA_PLATFORM=xcb dbus-run-session -- bash -c '
  valgrind --tool=callgrind --callgrind-out-file="$1" "$2" >"$1.log" 2>&1 &
  pid=$!
  timeout 120 xdotool search --sync --onlyvisible --name "^$3\$" >/dev/null
  sleep 2
  kill "$pid"
  wait "$pid" || true' _ "$out" "$program" "$title" 2> >(grep -v 'Failed to set fd limit' >&2)
echo "$(sed -n 's/^summary: //p' "$out") instructions: ${variables[*]} $program"
if [ -n "${KEEP_CALLGRIND:-}" ]; then cp "$out" "$KEEP_CALLGRIND"; fi
