#!/usr/bin/env bash
# Builds the program out of source and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" fonts-dejavu-core
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)" --target tintora
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "tintora: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)" >&2
  exit 1
fi
exec build/release/app/tintora
