#!/usr/bin/env bash
# Builds the release program and its Debian package and checks what a desktop
# and a distribution expect of them: the desktop entry and metainfo validate,
# the binary is hardened, lintian finds no error, and the unpacked package's
# program opens its window. The package
# is read and unpacked into a temporary folder: nothing is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/xvfb.sh
build=${PACKAGE_BUILD_DIR:-build/release}
passes=0
failures=0
step() { # description, command...
  local description=$1
  shift
  if "$@" >"$build/check.log" 2>&1; then
    passes=$((passes + 1))
    echo "ok: $description"
  else
    failures=$((failures + 1))
    echo "FAIL: $description"
    sed 's/^/    /' "$build/check.log"
  fi
}

# The release preset, in the folder asked for; CMake itself takes the
# generator from CMAKE_GENERATOR where it is set.
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/*.deb
(cd "$build" && cpack >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/tintora_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: expected cpack to write $deb; it wrote: $(ls "$build"/*.deb 2>/dev/null)"; exit 1; }

step "desktop entry validates" desktop-file-validate --no-hints app/desktop/org.tintora.Tintora.desktop
step "metainfo validates" appstreamcli validate --no-net "$build/app/org.tintora.Tintora.metainfo.xml"
step "metainfo carries the release $version" \
  grep -q "<release version=\"$version\"" "$build/app/org.tintora.Tintora.metainfo.xml"
# Fortified sources are compiled in; the binary calls no libc function whose
# buffer size the compiler knows, so hardening-check cannot see them, and
# Debian 12's own start-up files carry no control-flow property.
step "binary is PIE with full RELRO and a stack protector" \
  hardening-check --nofortify --nocfprotection "$build/app/tintora"
fortified_sources() { # every source of the program is compiled with fortified sources
  python3 - "$build/compile_commands.json" <<'PY'
import json, sys
entries = [e for e in json.load(open(sys.argv[1])) if "/tests/" not in e["file"] and "/bench/" not in e["file"]]
unfortified = [e["file"] for e in entries if "-D_FORTIFY_SOURCE=3" not in e.get("command", " ".join(e.get("arguments", [])))]
print("\n".join(unfortified))
sys.exit(1 if unfortified or not entries else 0)
PY
}
step "sources are compiled fortified" fortified_sources
step "package is version $version with worked-out dependencies" \
  bash -c "dpkg-deb -f '$deb' Version | grep -qx '$version' && dpkg-deb -f '$deb' Depends | grep -q libqt6widgets6"
step "lintian reports no error" lintian --fail-on error "$deb"

step "package recommends the Wayland platform plugin" \
  bash -c "dpkg-deb -f '$deb' Recommends | grep -q qt6-wayland"
packaged_files() {
  local listing
  listing=$(dpkg-deb -c "$deb")
  local file
  for file in ./usr/bin/tintora ./usr/share/applications/org.tintora.Tintora.desktop \
    ./usr/share/icons/hicolor/32x32/apps/org.tintora.Tintora.png \
    ./usr/share/icons/hicolor/scalable/apps/org.tintora.Tintora.svg \
    ./usr/share/metainfo/org.tintora.Tintora.metainfo.xml; do
    grep -q " $file\$" <<<"$listing" || { echo "missing from the package: $file"; return 1; }
  done
}
step "package holds the program, desktop entry, icons and metainfo" packaged_files

unpacked_program_opens() {
  local root pid window status=0
  root=$(mktemp -d)
  dpkg-deb -x "$deb" "$root"
  start_xvfb
  QT_QPA_PLATFORM=xcb "$root/usr/bin/tintora" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tintora 2000$' | head -n 1) || status=1
  [ -n "$window" ] || { echo "expected a window titled 'Tintora 2000' from $root/usr/bin/tintora; none appeared"; status=1; }
  kill "$pid" "$XVFB_PID" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$root"
  return "$status"
}
step "the unpacked package's program shows its window" unpacked_program_opens

echo "package: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
