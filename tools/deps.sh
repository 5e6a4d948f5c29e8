#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the package need,
# when missing. Quiet when everything is there already; otherwise one line
# for each step, except in CI (CI=true).
#
# Packages are installed without their recommendations, so everything a
# command here runs is named below, even what a desktop machine always has:
# a fresh Debian 12 root has no make and no sudo.
set -euo pipefail

packages=(
  # The build.
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libxcb-res0-dev
  libsodium-dev libglib2.0-dev libglib2.0-bin libxcb1-dev libdbus-1-dev
  qt6-base-private-dev libwayland-dev libwayland-bin wayland-protocols
  # The catalogues of translations (lupdate, lrelease), and Qt's own, which
  # the program loads so that Qt's dialogs speak the user's language too.
  qt6-l10n-tools qt6-translations-l10n
  # The tests: an X server, a window manager, input and screenshots, the
  # session bus, the accessibility bus, Wayland compositors.
  fonts-dejavu-core
  xvfb xauth xdotool x11-utils imagemagick dbus openbox wmctrl
  # GNOME's window manager, which guards the focus, for the hand-over.
  mutter
  desktop-file-utils shared-mime-info python3
  at-spi2-core python3-pyatspi
  qt6-wayland weston sway
  # A real X session manager, for groups that come back after a logout,
  # and iceauth (x11-xserver-utils), without which it lets no client in.
  x11-session-utils x11-xserver-utils
  # The validators of the installed metadata: AppStream, the manual pages.
  appstream man-db
  # The Debian package: its dependencies found by dpkg-shlibdeps (CPack
  # asks file which files are programs), and lintian to check it.
  dpkg-dev file lintian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "tools/deps.sh: these packages are missing, and installing them needs root (there is no sudo):" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  # sudo clears the environment; env passes the one variable apt needs.
  sudo=(sudo env DEBIAN_FRONTEND=noninteractive)
fi
say() { [ "${CI:-}" = true ] || echo "tools/deps.sh: $*" >&2; }
export DEBIAN_FRONTEND=noninteractive
say "updating the package lists (apt-get update${sudo[0]:+, through sudo})"
"${sudo[@]}" apt-get update -qq >/dev/null
say "installing ${#missing[@]} missing packages: ${missing[*]}"
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
