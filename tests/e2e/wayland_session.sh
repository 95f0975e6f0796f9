# shellcheck shell=bash
# Shared by the Wayland end-to-end script: a private Xvfb with sway on it
# (sway's X11 backend, so that xdotool's XTEST input reaches sway as a real
# pointer and keyboard), run as an unprivileged user, since sway refuses to
# run as root; the program started on it as a native Wayland client.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/test_user.sh"
desktop_variables=()
# The X screen, and sway's output on it, in device pixels: large enough for
# the window at output scale 2.
screen_width=1600
screen_height=1200

# as_wayland_user COMMAND...: runs COMMAND as the unprivileged user with only
# the session's variables (whatever the caller's environment holds), plus the
# sanitizers' options when the caller set them.
as_wayland_user() {
  setpriv --reuid="$wayland_user" --regid="$wayland_user" --clear-groups env -i "${session_variables[@]}" "$@"
}

# spawn_as_wayland_user COMMAND... &: the same in the background, with the
# command's own process id in $!.
spawn_as_wayland_user() {
  exec setpriv --reuid="$wayland_user" --regid="$wayland_user" --clear-groups env -i "${session_variables[@]}" "$@"
}

set_session_variables() {
  session_variables=(HOME="$session_home" PATH=/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR"
    SWAYSOCK="$XDG_RUNTIME_DIR/sway-ipc.sock")
  [ -n "${wayland_display:-}" ] && session_variables+=(WAYLAND_DISPLAY="$wayland_display")
  # What another desktop's session adds (its bus, its Xwayland).
  session_variables+=("${desktop_variables[@]}")
  local name
  for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [ -n "${!name:-}" ] && session_variables+=("$name=${!name}")
  done
  return 0
}

# start_wayland_session WORK_DIR: the user, the Xvfb and a folder for the
# user's home and runtime files. Everything started is ended, and the user
# and the folders removed, however the run ends.
start_wayland_session() {
  session_dir=$1
  # A clean-up that leaves something behind fails the run.
  trap 'end_wayland_session || exit 1' EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  ensure_wayland_user
  chmod 755 "$session_dir"
  session_home="$session_dir/home"
  mkdir -p "$session_home"
  chown "$wayland_user:" "$session_home"
  XVFB_SCREEN="${screen_width}x${screen_height}x24" start_xvfb
  chown "$wayland_user:" "$XDG_RUNTIME_DIR"
}

# start_sway SCALE LOG [OUTPUTS]: sway on the Xvfb with one output at SCALE,
# or with OUTPUTS, the lines of sway's configuration that set up outputs
# X11-1, X11-2, ... (as many X11 windows on the Xvfb as it names); sets
# sway_pid and wayland_display.
start_sway() {
  local config="$session_dir/sway-$1.conf" outputs=${3:-"output * mode ${screen_width}x${screen_height} scale $1"}
  # No bar and no X11 clients. Sway 1.7 centres a floating window on half
  # pixels, draws it on whole ones and reports the pointer unrounded, so the
  # window is put on a whole pixel, the way a user would drag it.
  cat >"$config" <<EOF
$outputs
xwayland disable
for_window [app_id="^org\.tintora\.Tintora$" title="^Tintora 2000$"] move position 40 30
EOF
  chmod 644 "$config"
  wayland_display=
  set_session_variables
  rm -f "$XDG_RUNTIME_DIR"/wayland-* "$XDG_RUNTIME_DIR"/sway-ipc.sock
  spawn_as_wayland_user DISPLAY="$DISPLAY" WLR_BACKENDS=x11 WLR_RENDERER=pixman \
    WLR_X11_OUTPUTS="$(grep -oE '^output X11-[0-9]+' <<<"$outputs" | sort -u | wc -l | sed 's/^0$/1/')" \
    sway -c "$config" >"$2" 2>&1 &
  sway_pid=$!
  local _
  for _ in $(seq 200); do
    wayland_display=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n 1)
    if [ -n "$wayland_display" ] && as_wayland_user swaymsg -t get_version >/dev/null 2>&1; then
      set_session_variables
      return 0
    fi
    sleep 0.05
  done
  echo "FAIL: step 'start sway at scale $1': expected a Wayland socket and sway's IPC socket to answer, saw" \
    "'${wayland_display:-no Wayland socket}'; sway's log:"
  tail -n 20 "$2"
  exit 1
}

end_sway() {
  [ -n "${sway_pid:-}" ] && kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
  sway_pid=
}

end_wayland_session() {
  # Only the script's own shell cleans up: bash also runs the exit trap in
  # a pipeline's subshell that fails.
  [ "$BASHPID" == "$$" ] || return 0
  [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null
  end_sway
  ! declare -F end_desktop >/dev/null || end_desktop
  local removed=0
  if [ -n "${created_wayland_user:-}" ]; then
    remove_user "$wayland_user" || removed=1
    created_wayland_user=
  fi
  end_xvfb
  rm -rf "${session_dir:-/nonexistent}"
  return "$removed"
}

# sway_windows JQ_FILTER: the filter applied to the list of the windows sway shows.
sway_windows() {
  as_wayland_user swaymsg -t get_tree | jq -c "[recurse(.nodes[]?, .floating_nodes[]?) | select(.pid != null)] | $1"
}

# Shared by the reproducers (wayland_exit_repeat.sh, wayland_menu_repeat.sh),
# which start the program under sway again and again.

# start_repeat_session PROGRAM SWAY_LOG: one session at scale 1 for all the
# runs, with a copy of PROGRAM the session's user may run; sets program to it.
start_repeat_session() {
  load_window_geometry "$1"
  start_wayland_session "$(mktemp -d)"
  install -m 755 "$1" "$session_dir/tintora"
  program="$session_dir/tintora"
  start_sway 1 "$2"
}

# start_repeat_run LOG: starts the program (on CPUS alone where set) with
# its Wayland log in LOG and waits for its window. Sets program_log,
# program_pid, and content_x, content_y (the window's content in sway's
# layout) and menu (the menu bar's height); fails where no window shows.
start_repeat_run() {
  program_log=$1
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" set_session_variables
  spawn_as_wayland_user QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 ${CPUS:+taskset -c "$CPUS"} "$program" >"$program_log" 2>&1 &
  program_pid=$!
  set_session_variables
  local window
  window=$(main_window_still)
  [ -n "$window" ] || return 1
  content_x=$(jq '.rect.x + .window_rect.x' <<<"$window")
  content_y=$(jq '.rect.y + .window_rect.y' <<<"$window")
  menu=$(($(jq .window_rect.height <<<"$window") - client_height))
}

# main_window_still: the main window's JSON once sway shows it holding
# still, or nothing after 60 s.
main_window_still() {
  local found last=
  for _ in $(seq 600); do
    found=$(sway_windows 'map(select(.name == "Tintora 2000" and .rect.x == 40 and .visible)) | first // empty')
    if [ -n "$found" ] && [ "$found" == "$last" ]; then
      echo "$found"
      return 0
    fi
    last=$found
    sleep 0.1
  done
}
