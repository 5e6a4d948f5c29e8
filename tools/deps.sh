#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Quiet when everything is there already; otherwise one line for each step,
# except in CI (CI=true).
set -euo pipefail

packages=(
  cmake g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libsodium-dev libglib2.0-dev libglib2.0-bin libxcb1-dev libdbus-1-dev
  fonts-dejavu-core
  xvfb xauth xdotool x11-utils imagemagick dbus openbox wmctrl
  desktop-file-utils shared-mime-info python3
  at-spi2-core python3-pyatspi
  qt6-wayland weston sway
  qt6-base-private-dev libwayland-dev libwayland-bin wayland-protocols
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
say() { [ "${CI:-}" = true ] || echo "tools/deps.sh: $*" >&2; }
export DEBIAN_FRONTEND=noninteractive
say "updating the package lists (apt-get update${sudo:+, through sudo})"
$sudo apt-get update -qq >/dev/null
say "installing ${#missing[@]} missing packages: ${missing[*]}"
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
