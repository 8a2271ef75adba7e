#!/usr/bin/env bash
# Installs the build into a temporary folder and checks the tree as a desktop and a user meet it:
#   install-check.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr > /dev/null
prefix=$root/usr
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { if "$@" > "$root/out" 2>&1; then :; else cat "$root/out"; fail "$*"; fi; }

for file in bin/vornelle bin/vornelle-cli \
    share/vornelle/NamesSv.ini share/vornelle/Template.lng share/vornelle/VornelleEn.pdf share/vornelle/VornelleSv.pdf \
    share/applications/org.tarnwick.Vornelle.desktop share/metainfo/org.tarnwick.Vornelle.metainfo.xml \
    share/mime/packages/org.tarnwick.Vornelle.xml share/icons/hicolor/scalable/apps/org.tarnwick.Vornelle.svg \
    share/man/man1/vornelle.1.gz share/man/man1/vornelle-cli.1.gz share/doc/vornelle/copyright; do
  [ -f "$prefix/$file" ] || fail "missing $file"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/org.tarnwick.Vornelle.png
  if [ -f "$icon" ]; then
    python3 - "$icon" "$size" <<'PY' || fail "$icon is not a ${size}x${size} PNG"
import struct, sys
data = open(sys.argv[1], 'rb').read(24)
assert data[:8] == b'\x89PNG\r\n\x1a\n'
assert struct.unpack('>II', data[16:24]) == (int(sys.argv[2]), int(sys.argv[2]))
PY
  else
    fail "missing icon $size"
  fi
done

# The installed companion finds the installed name-day file (13 December is Lucia).
home=$root/home
mkdir -p "$home"
names=$(HOME=$home XDG_CONFIG_HOME=$home/.config "$prefix/bin/vornelle-cli" day --date 2026-12-13 | sed -n 's/^nameday:\t//p')
[ "$names" = "Lucia" ] || fail "installed vornelle-cli day gave the names '$names'"

check desktop-file-validate "$prefix/share/applications/org.tarnwick.Vornelle.desktop"
check appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.tarnwick.Vornelle.metainfo.xml"
check update-mime-database "$prefix/share/mime"
grep -q '^[0-9]*:application/x-vornelle-list:\*\.vrn' "$prefix/share/mime/globs2" || fail "*.vrn does not resolve to application/x-vornelle-list"
for page in vornelle vornelle-cli; do
  warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1.gz" 2>&1 > /dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done
for guide in "En:Getting started" "Sv:Kom igång"; do
  language=${guide%%:*} heading=${guide#*:}
  pdftotext "$prefix/share/vornelle/Vornelle$language.pdf" "$root/guide.txt"
  grep -q "$heading" "$root/guide.txt" || fail "guide $language lacks the heading '$heading'"
  pictures=$(pdfimages -list "$prefix/share/vornelle/Vornelle$language.pdf" | tail -n +3 | wc -l)
  [ "$pictures" -ge 1 ] || fail "guide $language has no pictures"
done

if [ "$failures" -eq 0 ]; then
  echo "1 passed, 0 failed"
else
  echo "0 passed, 1 failed"
  exit 1
fi
