#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages the build and the tests need; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format clang-tidy libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev qtkeychain-qt6-dev qt6-translations-l10n qt6-wayland
  libcurl4-openssl-dev libical-dev libxml2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-aiosmtpd python3-icalendar python3-dateutil python3-tz radicale apache2-utils openssl tzdata
  xvfb xauth fonts-ipafont-gothic
  desktop-file-utils appstream gettext
  trayer xdotool imagemagick x11-utils xclip weston
  dbus python3-dbus python3-gi gnome-keyring libsecret-1-0 libsecret-tools dunst librsvg2-bin
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  debhelper fakeroot lintian systemd
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
