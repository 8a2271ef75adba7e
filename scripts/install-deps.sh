#!/usr/bin/env bash
# Installs the Debian 12 packages Vornelle needs to build, test and run. Only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev libqt6svg6 libqt6opengl6-dev
  qt6-qpa-plugins libgl-dev qt6-translations-l10n
  libxml2-dev libxml2-utils
  libical-dev
  qtkeychain-qt6-dev gnome-keyring libsecret-tools
  libicu-dev
  xvfb xauth
  at-spi2-core dbus-daemon dbus-x11 python3-pyatspi gir1.2-atspi-2.0 python3-gi imagemagick
  trayer xdotool x11-utils
  python3 time
  radicale apache2-utils openssl curl python3-icalendar python3-dateutil khal
  remind
  desktop-file-utils appstream shared-mime-info man-db poppler-utils dpkg-dev
  fonts-bebas-neue fonts-liberation fonts-liberation2
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
