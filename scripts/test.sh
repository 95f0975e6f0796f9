#!/usr/bin/env bash
# Installs what the tests need, builds every target out of source and runs every test:
# the libFuzzer target for a short while, every test under AddressSanitizer and
# UndefinedBehaviorSanitizer (with LeakSanitizer), the release package's checks,
# every test of the plain build, and then the package's checks and every test
# of the plain build again on the other supported Debian release, in a root of
# its own (scripts/other_release.sh).
#
# Usage: bash scripts/test.sh [--this-release-only]
#   --this-release-only: the package's checks and the plain build's tests on
#   this machine's release alone (what the other release's root runs)
set -euo pipefail
cd "$(dirname "$0")/.."
this_release_only=false
case "${1:-}" in
  --this-release-only) this_release_only=true ;;
  "") ;;
  *) echo "usage: bash scripts/test.sh [--this-release-only]" >&2; exit 2 ;;
esac
source scripts/packages.sh
ensure_test_packages
jobs=$(nproc)

if ! "$this_release_only"; then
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
    ctest --test-dir build/asan -j"$jobs" --output-on-failure
fi

echo "== the release package"
bash scripts/check_package.sh

echo "== every test"
cmake --preset test >/dev/null
cmake --build build/test -j"$jobs"
ctest_log=$(mktemp)
status=0
ctest --test-dir build/test -j"$jobs" --output-on-failure | tee "$ctest_log" || status=$?

other_status=0
if ! "$this_release_only"; then
  other_log=$(mktemp)
  bash scripts/other_release.sh "$other_log" || other_status=$?
fi

# The randomized and load tests' own summaries, then ctest's again, last;
# the other release's after this one's.
echo "== summaries"
# shellcheck disable=SC1091
release=$(. /etc/os-release && echo "Debian ${VERSION_ID:-?} (${VERSION_CODENAME:-?})")
echo "$release:"
grep -hE '^(random events|load): [0-9]' build/test/Testing/Temporary/LastTest.log || true
sed -n '/tests passed/,$p' "$ctest_log"
rm -f "$ctest_log"
if ! "$this_release_only"; then
  sed -n '/^== summaries$/,$p' "$other_log" | tail -n +2
  [ "$other_status" -eq 0 ] || echo "the other release's run failed (exit $other_status)"
  rm -f "$other_log"
fi
[ "$status" -eq 0 ] && [ "$other_status" -eq 0 ]
