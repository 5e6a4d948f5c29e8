#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Quiet when everything is there already.
set -euo pipefail

packages=(
  cmake g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev qt6-svg-dev libgl-dev
  libsodium-dev libglib2.0-dev libxcb1-dev libdbus-1-dev
  fonts-dejavu-core
  xvfb xauth xdotool x11-utils imagemagick dbus openbox wmctrl
  desktop-file-utils shared-mime-info python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
