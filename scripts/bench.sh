#!/usr/bin/env bash
# Builds the program and the benchmarks in Release and runs them: the in-process
# benchmarks of the model, then the program side by side with a Qt reference
# window of the same shape under a fresh Xvfb (start-up, click-to-paint, peak
# memory), then the start-up profile of both from a profiling build
# (build/profile, the profile preset: TINTORA_PROFILE_STARTUP on): the length of every phase
# from exec to the first frame on the screen.
# ROUNDS sets how many alternating rounds each side-by-side run takes
# (default 15); the machine's load is printed before and after each run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev libx11-dev libxtst-dev xvfb fonts-dejavu-core dbus-daemon
cmake --preset bench >/dev/null
cmake --build build/bench -j2
cmake --preset profile >/dev/null

if [ -x build/bench/bench/tintora_core_bench ]; then
  echo "== in-process (medians of 5 repetitions)"
  build/bench/bench/tintora_core_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    2>/dev/null | grep -E '_median|^Benchmark'
else
  echo "== in-process: not run, the build found no Google Benchmark"
fi

if [ ! -x build/bench/bench/tintora_x11_probe ]; then
  echo "== side by side: not run, the build found no XTEST library for the window probe"
  exit 1
fi
cmake --build build/profile -j2 --target tintora tintora_reference_window tintora_startup_profile
source scripts/xvfb.sh
start_xvfb
trap end_xvfb EXIT
export QT_QPA_PLATFORM=xcb
# Both programs meet one session bus, as on a desktop: without one, each
# start would wait for dbus-launch to find or start a bus.
in_session() { dbus-run-session -- "$@" 2> >(grep -v 'Failed to set fd limit' >&2); }
echo "== side by side with the reference window; load: $(uptime)"
in_session build/bench/bench/tintora_x11_probe "${ROUNDS:-15}" \
  build/bench/app/tintora "Tintora 2000" \
  build/bench/bench/tintora_reference_window "Tintora reference"
echo "== start-up profile (profiling build); load: $(uptime)"
in_session build/profile/bench/tintora_startup_profile "${ROUNDS:-15}" \
  build/profile/app/tintora "Tintora 2000" \
  build/profile/bench/tintora_reference_window "Tintora reference"
echo "== done; load: $(uptime)"
