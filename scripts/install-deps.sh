#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Inkpanel needs to build, run and test.
# Skips apt entirely when everything is already present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-image-formats-plugins qt6-svg-dev
  libsane-dev libsane1 sane-utils
  libjpeg62-turbo-dev libpng-dev
  libtiff-dev libwebp-dev
  libmng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxcb1-dev
  xvfb xauth xdotool xclip x11-utils imagemagick poppler-utils openbox
  dbus at-spi2-core python3-gi gir1.2-atspi-2.0
  libxtst6 libxfixes3
  weston qt6-wayland wl-clipboard python3-dbus
  clang libclang-rt-14-dev clang-format clang-tidy
  fonts-comic-neue fonts-dejavu-core
  dpkg-dev file lintian appstream desktop-file-utils man-db
)
if [ "${1:-}" = "--print" ]; then printf '%s\n' "${packages[@]}"; exit 0; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
