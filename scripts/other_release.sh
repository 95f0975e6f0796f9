#!/usr/bin/env bash
# Runs the plain build, the package check and every test again on the other
# supported Debian release (13 on a Debian 12 machine, 12 on Debian 13), in a
# root made with mmdebstrap from this machine's own Debian sources. The root
# is made once under TINTORA_ROOTS (/var/cache/tintora/roots) and then only
# read: each checkout writes into a layer of its own over it (its tree, its
# builds, packages the root lacks, its test users), so that runs of two
# checkouts side by side share nothing they write, and a rerun of one
# downloads and rebuilds nothing that it already has. The tests' X servers
# and session buses run in a network namespace of their own, so that their
# abstract sockets never meet this machine's. Exits with the inner run's status.
#
# With --bench-fonts it runs the font benchmark there instead
# (scripts/bench_fonts.sh), its font set downloaded into the layer first.
#
# Usage: bash scripts/other_release.sh [--bench-fonts] [LOG_FILE]   (as root; LOG_FILE keeps the inner run's output)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
inner=(/bin/bash /src/tintora/scripts/test.sh --this-release-only)
if [ "${1:-}" = --bench-fonts ]; then
  inner=(/usr/bin/env ${ROUNDS:+ROUNDS="$ROUNDS"} /bin/bash /src/tintora/scripts/bench_fonts.sh)
  shift
fi
log=${1:-/dev/null}

# shellcheck disable=SC1091
this=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
declare -A other_of=([bookworm]=trixie [trixie]=bookworm)
declare -A version_of=([bookworm]=12 [trixie]=13)
other=${other_of[$this]:-}
if [ -z "$other" ]; then
  echo "no other Debian release to test beside '$this' (known: ${!other_of[*]})" >&2
  exit 1
fi
roots=${TINTORA_ROOTS:-/var/cache/tintora/roots}
root=$roots/$other
layers=$roots/$other-layers
checkout=$(pwd -P)
layer=$layers/$(printf '%s' "$checkout" | sha256sum | cut -c 1-16)
ensure_packages mmdebstrap iproute2
mkdir -p "$layers"

# Lock files: the root's is held shared by every run and exclusively while
# the root is made; a layer's is held by the one run that uses it, so that a
# second run of the same checkout waits for the first.
exec {root_lock}>"$roots/$other.lock"
exec {layer_lock}>"$layer.lock"
if ! flock --nonblock "$layer_lock"; then
  echo "another run of $checkout is using $layer; waiting for it"
  flock "$layer_lock"
fi

# Runs a command in the root seen through this checkout's layer, in a mount
# namespace of its own with /proc, /sys, /dev and a private /tmp, /run and
# /dev/shm; with --private-network also in a network namespace of its own
# with only a loopback device.
in_root() {
  local unshare_options=(--mount --pid --fork --kill-child)
  if [ "$1" = --private-network ]; then
    unshare_options+=(--net)
    shift
  fi
  unshare "${unshare_options[@]}" /bin/bash -euo pipefail -c '
    lower=$1 layer=$2
    shift 2
    root=$layer/merged
    mount -t overlay overlay -o "lowerdir=$lower,upperdir=$layer/upper,workdir=$layer/work" "$root"
    ip link set lo up
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/dev/shm"
    mount -t tmpfs tmpfs "$root/tmp"
    mount -t tmpfs tmpfs "$root/run"
    exec chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" ${CI:+CI="$CI"} "$@"
  ' in_root "$root" "$layer" "$@"
}

make_root() {
  # The machine's own Debian sources (the Debian archive and its security
  # archive, nothing else), each suite of this release named for the other.
  mirrors=()
  while read -r uri suite; do
    case "$suite" in
      "$this" | "$this"-* | "$this"/*) mirrors+=("deb $uri ${other}${suite#"$this"} main") ;;
    esac
  done < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Origin: Debian' 'Created-By: Packages' | sort -u)
  [ ${#mirrors[@]} -gt 0 ] || { echo "no Debian source for $this among this machine's apt sources" >&2; exit 1; }
  echo "Making a Debian ${version_of[$other]} ($other) root in $root from: ${mirrors[*]}"
  rm -rf "$root.partial"
  mkdir -p "$roots"
  mmdebstrap --quiet --variant=apt --components=main --aptopt='APT::Install-Recommends "false"' \
    --include="$(IFS=,; echo "${TEST_PACKAGES[*]}")" \
    "$other" "$root.partial" "${mirrors[@]}"
  touch "$root.partial/.complete"
  mv "$root.partial" "$root"
}

if [ ! -e "$root/.complete" ]; then
  flock "$root_lock"
  [ -e "$root/.complete" ] || make_root
fi
flock --shared "$root_lock"

# Layers of checkouts that are gone, and that no run is using.
for old in "$layers"/*/; do
  old=${old%/}
  [ -d "$old" ] && [ "$old" != "$layer" ] && [ ! -d "$(cat "$old/checkout" 2>/dev/null || echo /nonexistent)" ] || continue
  exec {old_lock}>"$old.lock"
  if flock --nonblock "$old_lock"; then
    rm -rf "$old" "$old.lock"
  fi
  exec {old_lock}>&-
done
mkdir -p "$layer/upper" "$layer/work" "$layer/merged"
echo "$checkout" >"$layer/checkout"

# The tree as it stands, over the layer's last copy so that its builds stay
# incremental.
tar --exclude=./build --exclude=./.git -cf - . | in_root /bin/bash -euc '
  mkdir -p /src/tintora
  find /src/tintora -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
  tar -C /src/tintora -xf -'

# What the tests need on that release, installed in the layer where the
# root lacks it (the clang runtime of its own clang, anything the lists
# gained since the root was made).
mkdir -p "$layer/upper/etc"
rm -f "$layer/upper/etc/resolv.conf"
cp -L /etc/resolv.conf "$layer/upper/etc/resolv.conf"
in_root /bin/bash -euc 'source /src/tintora/scripts/packages.sh; ensure_test_packages'

if [ "${inner[-1]}" = /src/tintora/scripts/bench_fonts.sh ]; then
  in_root /bin/bash -euc 'cd /src/tintora; source bench/font_set.sh; large_font_set'
fi

echo "== Debian ${version_of[$other]} ($other), in $root with $layer over it"
status=0
in_root --private-network "${inner[@]}" 2>&1 | tee "$log" || status=$?
exit "$status"
