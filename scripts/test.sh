#!/usr/bin/env bash
# Installs what the tests need, builds every target out of source and runs every test:
# the libFuzzer target for a short while, every test under AddressSanitizer and
# UndefinedBehaviorSanitizer (with LeakSanitizer), the release package's checks,
# then every test of the plain build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev \
  xvfb xauth xdotool xclip x11-utils imagemagick fonts-dejavu-core openbox wmctrl adwaita-qt6 \
  at-spi2-core dbus-daemon python3-pyatspi \
  libx11-dev libxtst-dev file dpkg-dev desktop-file-utils appstream lintian devscripts \
  qt6-wayland sway grim wl-clipboard jq mutter kwin-wayland kwin-style-breeze xwayland x11-xserver-utils dbus-bin
jobs=$(nproc)

echo "== fuzzing the event stream"
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j"$jobs" --target tintora_event_fuzzer
corpus=$(mktemp -d)
fuzz_log=$(mktemp)
if ! build/fuzz/tests/fuzz/tintora_event_fuzzer -seed=1 -max_total_time="${TINTORA_FUZZ_SECONDS:-30}" \
  -print_final_stats=1 -artifact_prefix="$corpus/" "$corpus" >"$fuzz_log" 2>&1; then
  tail -n 40 "$fuzz_log"
  echo "fuzzing found a failure; the input that shows it is in $corpus"
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units)' "$fuzz_log"
rm -rf "$corpus" "$fuzz_log"

echo "== every test under the sanitizers"
cmake --preset asan >/dev/null
cmake --build build/asan -j"$jobs"
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  ctest --test-dir build/asan --output-on-failure

echo "== the release package"
bash scripts/check_package.sh

echo "== every test"
cmake --preset test >/dev/null
cmake --build build/test -j"$jobs"
ctest_log=$(mktemp)
status=0
ctest --test-dir build/test --output-on-failure | tee "$ctest_log" || status=$?
# The randomized and load tests' own summaries, then ctest's again, last.
echo "== summaries"
grep -hE '^(random events|load): [0-9]' build/test/Testing/Temporary/LastTest.log || true
sed -n '/tests passed/,$p' "$ctest_log"
rm -f "$ctest_log"
exit "$status"
