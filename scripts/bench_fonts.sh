#!/usr/bin/env bash
# Start-up and peak memory with the machine's fonts and with a large font
# set (bench/font_set.sh: about two thousand faces, never installed), the
# program side by side with the reference window (bench/reference/), all
# four alternating round by round under one Xvfb and one session bus
# (bench/x11_probe.cpp). BEFORE=PROGRAM adds another build of the program
# (an older commit's) under both font sets. ROUNDS sets the rounds (15).
#
# Usage: bash scripts/bench_fonts.sh   (as root: it may download the font packages into the font set's folder)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source bench/font_set.sh
ensure_packages "${BUILD_PACKAGES[@]}" libx11-dev libxtst-dev xvfb fonts-dejavu-core dbus-daemon fontconfig
cmake --preset bench >/dev/null
cmake --build build/bench -j2 --target tintora tintora_reference_window tintora_x11_probe
large_font_set
# The machine's configuration, named so that the report tells the sides apart.
machine=${FONTCONFIG_FILE:-/etc/fonts/fonts.conf}
echo "== faces: the machine's $(FONTCONFIG_FILE=$machine fc-list | wc -l), the large set's $(FONTCONFIG_FILE=$LARGE_FONT_CONFIG fc-list | wc -l)"
subjects=("FONTCONFIG_FILE=$LARGE_FONT_CONFIG build/bench/app/tintora" "Tintora 2000"
  "FONTCONFIG_FILE=$machine build/bench/app/tintora" "Tintora 2000"
  "FONTCONFIG_FILE=$LARGE_FONT_CONFIG build/bench/bench/tintora_reference_window" "Tintora reference"
  "FONTCONFIG_FILE=$machine build/bench/bench/tintora_reference_window" "Tintora reference")
if [ -n "${BEFORE:-}" ]; then
  subjects+=("FONTCONFIG_FILE=$LARGE_FONT_CONFIG $BEFORE" "Tintora 2000" "FONTCONFIG_FILE=$machine $BEFORE" "Tintora 2000")
fi
source scripts/xvfb.sh
start_xvfb
trap end_xvfb EXIT
export QT_QPA_PLATFORM=xcb
in_session() { dbus-run-session -- "$@" 2> >(grep -v 'Failed to set fd limit' >&2); }
echo "== side by side; load: $(uptime)"
in_session build/bench/bench/tintora_x11_probe "${ROUNDS:-15}" "${subjects[@]}"
echo "== done; load: $(uptime)"
