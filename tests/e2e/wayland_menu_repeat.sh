#!/usr/bin/env bash
# Starts the program under sway (the same session as wayland_e2e.sh), opens
# the File menu and moves the pointer along the menu bar from menu to menu,
# again and again, so that each move hides one menu's popup and shows the
# next, then counts the runs in which the program ended on its own. Not a
# ctest test: a reproducer for Qt 6.4.2's race between its frame-event thread
# and a window being hidden, which both free the window's frame callback
# (libwayland: "wl_proxy_unref: Assertion `proxy->refcount > 0' failed"),
# shown only now and then, on a busy machine.
# Usage (as root): wayland_menu_repeat.sh PROGRAM RUNS SWITCHES [ARTIFACT_DIR]
# With CPUS set (a list as taskset takes it, e.g. 0), the program runs on
# those CPUs alone; with NO_WAIT set, each move follows the last without
# waiting for the next menu to show.
set -Eeuo pipefail
program=$(realpath "$1")
runs=$2
switches=$3
artifacts=${4:-$(mktemp -d)}
mkdir -p "$artifacts"
source "$(dirname "$0")/checks.sh"
trap 'echo "FAIL: run ${run:-0}: this command failed (line $LINENO): $BASH_COMMAND"' ERR

source "$(dirname "$0")/wayland_session.sh"
start_repeat_session "$program" "$artifacts/sway.log"

program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
popups_configured() { grep -cE "xdg_popup[@#][0-9]+\.configure\(" "$program_log" || true; }

crashes=0
for run in $(seq "$runs"); do
  start_repeat_run "$artifacts/program-$run.log" || { echo "run $run: no window after 60 s"; exit 1; }
  bar_y=$((content_y + menu / 2))

  xdotool mousemove $((content_x + 15)) "$bar_y"
  wait_until 30 eval 'grep -qE "wl_pointer[@#][0-9]+\.(enter|motion)\(" "$program_log"' ||
    echo "run $run: no pointer event for the menu bar"
  xdotool click 1
  # File, Edit and Help in turn: each popup once it is configured.
  for switch in $(seq "$switches"); do
    shown=$(popups_configured)
    case $((switch % 3)) in 0) x=15 ;; 1) x=50 ;; 2) x=95 ;; esac
    xdotool mousemove $((content_x + x)) "$bar_y"
    [ -n "${NO_WAIT:-}" ] || wait_until 30 eval 'program_ended || [ "$(popups_configured)" -gt "$shown" ]' || true
    program_ended && break
  done
  if program_ended; then
    crashes=$((crashes + 1))
    echo "run $run: the program ended after $switch menu switches; it said: $(grep -v '^\[' "$program_log" | tail -n 1)"
  else
    xdotool key Escape
    kill "$program_pid" 2>/dev/null || true
  fi
  wait "$program_pid" 2>/dev/null || true
  program_pid=
done
echo "menu switches: the program ended in $crashes of $runs runs of $switches switches; logs in $artifacts"
[ "$crashes" -eq 0 ]
