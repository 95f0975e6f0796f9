#!/usr/bin/env bash
# Installs what the tests need, builds every target out of source and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" libgtest-dev libgmock-dev libbenchmark-dev \
  xvfb xauth xdotool xclip x11-utils imagemagick fonts-dejavu-core
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/test -j"$(nproc)"
ctest --test-dir build/test --output-on-failure
