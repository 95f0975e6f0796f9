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
# Fortified sources and branch protection are compiled in, and checked in
# the compile lines below: the binary calls no libc function whose buffer
# size the compiler knows, so hardening-check cannot see the fortification,
# and Debian's own start-up files (glibc's Scrt1.o, crti.o, crtn.o on Debian
# 12 and 13) carry no x86 control-flow property, so the linked binary has
# none whatever the program's own objects carry. hardening-check's branch
# protection (Debian 13's) is arm64's BTI and PAC; on amd64 it is
# -fcf-protection, and an amd64 binary cannot have the arm64 property.
hardening_options=(--nofortify --nocfprotection)
architecture=$(dpkg --print-architecture)
knows_branch_protection=$(hardening-check --nobranchprotection /bin/true 2>&1 || true)
if [ "$architecture" != arm64 ] && ! grep -q 'Unknown option' <<<"$knows_branch_protection"; then
  hardening_options+=(--nobranchprotection)
fi
step "binary is PIE with full RELRO and a stack protector" \
  hardening-check "${hardening_options[@]}" "$build/app/tintora"
case "$architecture" in
  amd64) branch_protection=-fcf-protection ;;
  arm64) branch_protection=-mbranch-protection=standard ;;
  *) branch_protection= ;;
esac
hardened_sources() { # every source of the program is compiled fortified and with the processor's branch protection
  python3 - "$build/compile_commands.json" "$branch_protection" <<'PY'
import json, sys
entries = [e for e in json.load(open(sys.argv[1])) if "/tests/" not in e["file"] and "/bench/" not in e["file"]]
wanted = ["-D_FORTIFY_SOURCE=3"] + [flag for flag in sys.argv[2:] if flag]
unhardened = ["%s: no %s" % (e["file"], flag) for e in entries for flag in wanted
              if flag not in e.get("command", " ".join(e.get("arguments", []))).split()]
print("\n".join(unhardened))
sys.exit(1 if unhardened or not entries else 0)
PY
}
step "sources are compiled fortified and with branch protection ($branch_protection)" hardened_sources
step "package is version $version with worked-out dependencies" \
  bash -c "dpkg-deb -f '$deb' Version | grep -qx '$version' && dpkg-deb -f '$deb' Depends | grep -q libqt6widgets6"
# Lintian (2.116) leaves a cache file (mldbm-elf-*) in TMPDIR when it ends.
lintian_without_leftovers() {
  local scratch status=0
  scratch=$(mktemp -d)
  TMPDIR=$scratch lintian --fail-on error "$deb" || status=$?
  rm -rf "$scratch"
  return "$status"
}
step "lintian reports no error" lintian_without_leftovers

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
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  end_xvfb
  rm -rf "$root"
  return "$status"
}
step "the unpacked package's program shows its window" unpacked_program_opens

echo "package: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
