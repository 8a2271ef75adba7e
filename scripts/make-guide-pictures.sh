#!/usr/bin/env bash
# Makes the pictures of the user's guide (docs/guide/images/) from the real program on a virtual
# screen, in English and Swedish, with the example list and settings of their own:
#   bash scripts/make-guide-pictures.sh [BUILD]
# Needs xvfb, imagemagick (import) and x11-utils (xwininfo).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/guide/images
mkdir -p "$out"

shoot() { # language index, suffix
  local index=$1 suffix=$2 home
  home=$(mktemp -d)
  mkdir -p "$home/.config/Tarnwick"
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\General]\r\n"Version"=dword:%08x\r\n"Language"=dword:%08x\r\n"Sort Date"=dword:00000003\r\n\r\n' \
    350088 "$index" > "$home/.config/Tarnwick/Vornelle.reg"
  HOME=$home XDG_CONFIG_HOME=$home/.config VORNELLE_TODAY=2026-12-15 LC_ALL=C.UTF-8 \
    xvfb-run -a -s "-screen 0 1100x760x24" bash -c '
      "$1/bin/vornelle" resources/examples/Example.vrn & program=$!
      sleep 4
      # The main window: the first top-level window of the program with a title of its own.
      id=$(xwininfo -root -tree | awk "/\\(\"vornelle\" \"Vornelle\"\\)/ && /\"Vornelle -/ { print \$1; exit }")
      import -window "$id" "$2"
      kill $program' _ "$build" "$out/main-window-$suffix.png"
  rm -rf "$home"
}
shoot 0 en
shoot 1 sv
echo "Pictures in $out"
