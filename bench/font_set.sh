# The large font set of the font benchmarks: the fonts of fonts-noto-core,
# fonts-noto-extra, fonts-noto-cjk, fonts-liberation2 and fonts-dejavu-extra
# beside the machine's own, through a private fontconfig configuration that
# includes the system's and adds those packages' folders, as a desktop full
# of fonts has them. The packages are downloaded and unpacked into a folder
# of their own (TINTORA_FONT_SET, /var/cache/tintora/font-set unless set),
# never installed: the machine's own configuration and every other program
# see none of them. Made once; its fontconfig cache is built with it.
#
# Usage: source bench/font_set.sh; large_font_set   (sets LARGE_FONT_CONFIG to the configuration's file)
large_font_set() {
  local dir=${TINTORA_FONT_SET:-/var/cache/tintora/font-set}
  local packages=(fonts-noto-core fonts-noto-extra fonts-noto-cjk fonts-liberation2 fonts-dejavu-extra)
  LARGE_FONT_CONFIG=$dir/fonts.conf
  if [ ! -s "$LARGE_FONT_CONFIG" ]; then
    rm -rf "$dir/packages" "$dir/root" "$dir/cache"
    mkdir -p "$dir/packages" "$dir/root" "$dir/cache"
    (cd "$dir/packages" && apt-get download "${packages[@]}" >/dev/null 2>&1) ||
      { apt-get update -qq && (cd "$dir/packages" && apt-get download "${packages[@]}" >/dev/null); }
    local package
    for package in "$dir"/packages/*.deb; do
      dpkg-deb -x "$package" "$dir/root"
    done
    # The cache folder first, so that fontconfig writes the new folders'
    # caches there and nowhere else.
    cat >"$LARGE_FONT_CONFIG.new" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$dir/cache</cachedir>
  <include>/etc/fonts/fonts.conf</include>
  <dir>$dir/root/usr/share/fonts</dir>
</fontconfig>
CONF
    FONTCONFIG_FILE=$LARGE_FONT_CONFIG.new fc-cache "$dir/root/usr/share/fonts" >/dev/null
    mv "$LARGE_FONT_CONFIG.new" "$LARGE_FONT_CONFIG"
  fi
  export LARGE_FONT_CONFIG
}
