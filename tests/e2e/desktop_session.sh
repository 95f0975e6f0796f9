# shellcheck shell=bash
# Shared by the desktop end-to-end script: GNOME's compositor (mutter) or
# KDE's (kwin_wayland), nested in the session's Xvfb through its X11
# backend, with its Xwayland and a private session bus, run as the
# unprivileged user of wayland_session.sh.
source "$(dirname "${BASH_SOURCE[0]}")/wayland_session.sh"

# A session bus of the user's own without service folders: nothing is
# started on demand (a desktop portal asked for would keep every client
# waiting for its time-out).
start_private_bus() {
  local config="$session_dir/bus.conf" answer
  cat >"$config" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  chmod 644 "$config"
  answer=$(as_wayland_user dbus-daemon --config-file="$config" --fork --print-address=1 --print-pid=1)
  bus_address=$(sed -n 1p <<<"$answer")
  bus_pid=$(sed -n 2p <<<"$answer")
}

# The X display (":0") whose socket the process PID listens on, if any.
x_display_listened_on() { # PID
  local inodes
  inodes=$(find "/proc/$1/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | tr -dc '0-9\n' | paste -sd ' ' || true)
  [ -n "$inodes" ] || return 0
  awk -v inodes="$inodes" 'BEGIN { split(inodes, list, " "); for (i in list) wanted[list[i]] = 1 }
    wanted[$7] && $8 ~ /\/tmp\/\.X11-unix\/X[0-9]+$/ { sub(/.*\/X/, ":", $8); print $8; exit }' /proc/net/unix
}

# start_desktop DESKTOP SCALE LOG: DESKTOP (gnome or kde) on the Xvfb, its
# output the whole X screen at SCALE; sets wayland_display, x_display and the
# session's variables as the desktop gives them to its programs.
start_desktop() {
  local desktop=$1 scale=$2 log=$3
  start_private_bus
  rm -rf "${XDG_RUNTIME_DIR:?}"/* "${XDG_RUNTIME_DIR:?}"/.[!.]*
  desktop_variables=(DBUS_SESSION_BUS_ADDRESS="$bus_address")
  set_session_variables
  case $desktop in
  gnome)
    spawn_as_wayland_user DISPLAY="$DISPLAY" MUTTER_DEBUG_DUMMY_MODE_SPECS="${screen_width}x${screen_height}" \
      MUTTER_DEBUG_DUMMY_MONITOR_SCALES="$scale" mutter --nested --wayland --wayland-display=wayland-0 >"$log" 2>&1 &
    ;;
  kde)
    # The installed kwin_wayland carries a file capability that this machine
    # may not grant, and then refuses to start; a copy carries none.
    install -m 755 /usr/bin/kwin_wayland "$session_dir/kwin_wayland"
    # X11 programs draw at the output's scale themselves, as Plasma's display
    # settings set them to by default.
    mkdir -p "$session_home/.config"
    printf '[Xwayland]\nScale=%s\n' "$scale" >"$session_home/.config/kwinrc"
    # kwin 6 takes the output's scale from its output settings, not from
    # --scale (which kwin 5.27 takes): its nested output X11-0 is given the
    # run's scale there, as Plasma's display settings write it.
    cat >"$session_home/.config/kwinoutputconfig.json" <<JSON
[{"name": "outputs", "data": [{"connectorName": "X11-0", "scale": $scale,
  "mode": {"width": $screen_width, "height": $screen_height, "refreshRate": 60000}}]},
 {"name": "setups", "data": [{"lidClosed": false,
  "outputs": [{"enabled": true, "outputIndex": 0, "position": {"x": 0, "y": 0}, "priority": 0}]}]}]
JSON
    chown -R "$wayland_user:" "$session_home/.config"
    # The nested output's size is given in logical pixels.
    # Its scripts print to its log.
    spawn_as_wayland_user QT_LOGGING_RULES="kwin_scripting=true" "$session_dir/kwin_wayland" --x11-display "$DISPLAY" --xwayland --socket wayland-0 --scale "$scale" \
      --width "$(awk -v w="$screen_width" -v s="$scale" 'BEGIN { print int(w / s) }')" \
      --height "$(awk -v h="$screen_height" -v s="$scale" 'BEGIN { print int(h / s) }')" >"$log" 2>&1 &
    ;;
  esac
  desktop_pid=$!
  local socket
  for _ in $(seq 300); do
    # The display of the compositor's own Xwayland: mutter starts it as
    # its child at once; kwin 6 listens on the display's socket itself and
    # starts Xwayland when the first X11 client connects (the check below).
    socket=$(ps -o args= --ppid "$desktop_pid" | sed -nE 's/^[^ ]*Xwayland (:[0-9]+) .*/\1/p' | head -n 1 || true)
    [ -n "$socket" ] || socket=$(x_display_listened_on "$desktop_pid")
    if [ -S "$XDG_RUNTIME_DIR/wayland-0" ] && [ -n "$socket" ]; then
      x_display=$socket
      desktop_variables+=(DISPLAY="$x_display")
      # Mutter's Xwayland takes clients with its cookie, kwin's the user's own.
      local cookie
      cookie=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n 1)
      [ -n "$cookie" ] && desktop_variables+=(XAUTHORITY="$cookie")
      wayland_display=wayland-0
      set_session_variables
      if as_wayland_user xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        # The scale the session publishes to X11 programs, as GNOME's
        # settings daemon and Plasma's start do.
        awk -v s="$scale" 'BEGIN { printf "Xft.dpi:\t%d\n", 96 * s }' | as_wayland_user xrdb -nocpp -merge
        return 0
      fi
    fi
    sleep 0.1
  done
  echo "FAIL: step 'start $desktop at scale $scale': expected a Wayland socket and a managed Xwayland display" \
    "within 30 s, saw '$(ls "$XDG_RUNTIME_DIR")' and display '${socket:-none}'; its log:"
  tail -n 20 "$log"
  exit 1
}

end_desktop() {
  if [ -n "${desktop_pid:-}" ] && kill "$desktop_pid" 2>/dev/null; then
    for _ in $(seq 50); do kill -0 "$desktop_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$desktop_pid" 2>/dev/null || true
    wait "$desktop_pid" 2>/dev/null || true
  fi
  [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null
  desktop_pid=
  bus_pid=
  desktop_variables=()
  wayland_display=
  return 0
}

# kwin_windows: one JSON line for each window kwin shows, from a script run
# in kwin (its output lands in kwin's log): caption, frame and the buttons
# its decoration may show, in logical pixels, and where its client area
# (the surface) lies.
kwin_windows() { # LOG
  local script="$session_dir/windows.js" lines id log=$1
  cat >"$script" <<'JS'
// kwin 6 names the list windowList, kwin 5 clientList.
var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (var i = 0; i < windows.length; i++) {
  // kwin 5 may not name the client area: its frame stands in.
  var w = windows[i], f = w.frameGeometry, c = w.clientGeometry || f;
  print("window " + JSON.stringify({caption: w.caption, frame: [f.x, f.y, f.width, f.height],
    client: [c.x, c.y, c.width, c.height],
    maximizable: w.maximizable, minimizable: w.minimizable, closeable: w.closeable, active: w.active}));
}
print("windows listed");
JS
  chmod 644 "$script"
  lines=$(wc -l <"$1")
  as_wayland_user dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
    "string:$script" "string:windows$lines" >/dev/null
  as_wayland_user dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.start >/dev/null
  wait_until 30 eval 'tail -n +"$((lines + 1))" "$log" | grep -q "windows listed"' ||
    echo "FAIL: kwin's script listed no windows within 30 s" >&2
  as_wayland_user dbus-send --session --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.unloadScript \
    "string:windows$lines"
  tail -n +"$((lines + 1))" "$1" | sed -n 's/.*window {/{/p'
}
