#!/usr/bin/env bash
# Starts the program under sway (the same session as wayland_e2e.sh) and
# leaves it through File > Exit, again and again, counting the runs where it
# has not ended 30 s after the click. Where it is still running 5 s after the
# click, every thread's stack is written beside the program's Wayland log
# (gdb, where installed). Not a ctest test: a reproducer for a hang that shows
# only now and then, on a busy machine.
# Usage (as root): wayland_exit_repeat.sh PROGRAM RUNS [ARTIFACT_DIR]
# With CPUS set (a list as taskset takes it, e.g. 0), the program runs on
# those CPUs alone: on a busy machine one CPU makes its threads wait longer
# for each other.
set -Eeuo pipefail
program=$(realpath "$1")
runs=$2
artifacts=${3:-$(mktemp -d)}
mkdir -p "$artifacts"
source "$(dirname "$0")/checks.sh"
trap 'echo "FAIL: run ${run:-0}: this command failed (line $LINENO): $BASH_COMMAND"' ERR

source "$(dirname "$0")/wayland_session.sh"
start_repeat_session "$program" "$artifacts/sway.log"

program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

hangs=0 slow=0
for run in $(seq "$runs"); do
  start_repeat_run "$artifacts/program-$run.log" || { echo "run $run: no window after 60 s"; exit 1; }

  # File, once the client has received the pointer there, then Exit once the
  # menu's popup is configured.
  lines=$(wc -l <"$program_log")
  xdotool mousemove $((content_x + 15)) $((content_y + menu / 2))
  wait_until 30 eval 'tail -n +"$((lines + 1))" "$program_log" | grep -qE "wl_pointer[@#][0-9]+\.(enter|motion)\("' ||
    echo "run $run: no pointer event for the menu bar"
  lines=$(wc -l <"$program_log")
  xdotool click 1
  wait_until 30 eval 'tail -n +"$((lines + 1))" "$program_log" | grep -qE "xdg_popup[@#][0-9]+\.configure\("' ||
    echo "run $run: no menu popup"
  xdotool mousemove $((content_x + 30)) $((content_y + menu + 12)) click 1

  if ! wait_until 5 program_ended; then
    slow=$((slow + 1))
    if command -v gdb >/dev/null; then
      timeout 120 gdb -p "$program_pid" -batch -ex 'thread apply all bt' >"$artifacts/backtrace-$run.txt" 2>&1 || true
    fi
    if ! wait_until 25 program_ended; then
      hangs=$((hangs + 1))
      echo "run $run: still running 30 s after File > Exit; log ends: $(tail -n 1 "$program_log")"
      kill -KILL "$program_pid" 2>/dev/null || true
    fi
  fi
  wait "$program_pid" 2>/dev/null || true
  program_pid=
done
echo "File > Exit: $hangs of $runs runs still running after 30 s ($slow after 5 s); logs in $artifacts"
[ "$hangs" -eq 0 ]
