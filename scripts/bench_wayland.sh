#!/usr/bin/env bash
# Measures the program side by side with the Qt reference window as native
# Wayland clients (bench/wayland_probe.py: start-up until the window's first
# frame is committed, and peak memory once it is shown) under sway at output
# scale 1 and 2, kwin_wayland and mutter, each nested in a private Xvfb as
# the end-to-end tests run them. Three subjects alternate round by round: the
# program, the reference as Qt starts it, and the reference with Qt's OpenGL
# buffer integration off (QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none).
# Usage, as root (the compositors run as the end-to-end tests' unprivileged
# user): bench_wayland.sh [FOLDER]; ROUNDS sets the rounds (default 15),
# COMPOSITORS the runs (default "sway-1 sway-2 kde gnome"); with FOLDER, the
# shared objects each subject maps are written there, one folder a run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" sway mutter kwin-wayland xwayland x11-xserver-utils xvfb dbus-bin \
  dbus-daemon qt6-wayland fonts-dejavu-core python3
cmake --preset bench >/dev/null
cmake --build build/bench -j2 --target tintora tintora_reference_window
maps_root=${1:+$(realpath -m "$1")}

source tests/e2e/desktop_session.sh
start_wayland_session "$(mktemp -d)"
install -m 755 build/bench/app/tintora "$session_dir/tintora"
install -m 755 build/bench/bench/tintora_reference_window "$session_dir/reference"
install -m 755 bench/wayland_probe.py "$session_dir/wayland_probe.py"
subjects=(tintora="$session_dir/tintora" reference="$session_dir/reference"
  reference-without-opengl="$session_dir/reference,QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none")

# probe RUN VARIABLE=VALUE...: the side-by-side run in the session as it stands.
probe() {
  local run=$1 maps=()
  shift
  if [ -n "$maps_root" ]; then
    install -d -m 777 "$session_dir/maps-$run"
    maps=(--maps "$session_dir/maps-$run")
  fi
  echo "== $run; load: $(uptime)"
  as_wayland_user "$@" /usr/bin/python3 "$session_dir/wayland_probe.py" "${ROUNDS:-15}" "${subjects[@]}" "${maps[@]}"
  if [ -n "$maps_root" ]; then
    mkdir -p "$maps_root"
    rm -rf "${maps_root:?}/$run"
    cp -r "$session_dir/maps-$run" "$maps_root/$run"
  fi
}

for run in ${COMPOSITORS:-sway-1 sway-2 kde gnome}; do
  case $run in
  sway-*)
    start_sway "${run#sway-}" "$session_dir/$run.log"
    # One session bus for every start, as on a desktop.
    probe "$run" QT_QPA_PLATFORM=wayland dbus-run-session --
    end_sway
    ;;
  kde)
    start_desktop kde 1 "$session_dir/$run.log"
    probe "$run" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE
    end_desktop
    ;;
  gnome)
    # On GNOME the program runs on X11 unless told otherwise; here all three
    # are told to run on Wayland.
    start_desktop gnome 1 "$session_dir/$run.log"
    probe "$run" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORM=wayland
    end_desktop
    ;;
  esac
done
echo "== done; load: $(uptime)"
