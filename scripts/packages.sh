# Installs the named Debian packages that are not installed yet (as root).
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# What building the program needs.
# qt6-base-private-dev: Qt's private platform headers, which a build against
# a Qt before 6.5 reads (ui/qt_faults/wayland_exit_guard/wayland_exit_guard.h).
BUILD_PACKAGES=(cmake make g++ qt6-base-dev qt6-base-private-dev libgl-dev libxcb1-dev libwayland-dev libfontconfig-dev)

# What building and running every test needs on this release, beside the
# clang runtime that clang_runtime_package names.
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" clang libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool xclip x11-utils imagemagick fonts-dejavu-core openbox wmctrl adwaita-qt6
  at-spi2-core dbus-daemon python3-pyatspi
  libx11-dev libxtst-dev file dpkg-dev desktop-file-utils appstream lintian devscripts
  qt6-wayland sway grim wl-clipboard jq mutter kwin-wayland kwin-style-breeze xwayland x11-xserver-utils dbus-bin
  python3-xlib procps passwd xsettingsd)

# The sanitizer and libFuzzer runtime of the installed clang: the release's
# clang depends on one clang-NN, whose runtime is libclang-rt-NN-dev.
clang_runtime_package() {
  local version
  version=$(dpkg-query -W -f='${Depends}' clang | grep -oE '(^|[ ,|])clang-[0-9]+' | grep -oE '[0-9]+' | head -n 1)
  [ -n "$version" ] || { echo "cannot tell which clang-NN the installed clang depends on" >&2; return 1; }
  echo "libclang-rt-$version-dev"
}

# Installs what building and running every test needs.
ensure_test_packages() {
  ensure_packages "${TEST_PACKAGES[@]}"
  local runtime
  runtime=$(clang_runtime_package)
  ensure_packages "$runtime"
}
