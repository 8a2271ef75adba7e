#!/usr/bin/env bash
# The real program under a bare X server, without and with a notification area (trayer):
# File > Close minimises or hides it in the notification area, the icon's double-click brings it
# back, and a termination signal ends it in order.
#   tray-check.sh PROGRAM LISTFILE
set -uo pipefail
for tool in xvfb-run trayer xdotool xwininfo; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
if [ "${1:-}" != "--inner" ]; then
  exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" --inner "$@"
fi
shift
program=$1 list=$2
fail() { echo "FAIL: $*"; exit 1; }

# Runs one start; $1 is 1 with a notification area.
run() {
  local tray=$1 home
  home=$(mktemp -d)
  mkdir -p "$home/run" "$home/config/Tarnwick" && chmod 700 "$home/run"
  # Settings of this version: no first-run message waits for an answer.
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\General]\r\n"Version"=dword:00055788\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\Reminder]\r\n"Warning"=dword:00000000\r\n"Warning Answer"=dword:00000000\r\n' >"$home/config/Tarnwick/Vornelle.reg"
  if [ "$tray" = 1 ]; then
    trayer --edge bottom --align right --widthtype request --height 24 >/dev/null 2>&1 &
    local trayer=$!
    sleep 1
  fi
  XDG_RUNTIME_DIR=$home/run XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=xcb \
    "$program" "$list" >/dev/null 2>&1 &
  local vornelle=$! window=""
  for _ in $(seq 50); do
    window=$(xdotool search --onlyvisible --name "Vornelle" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || fail "no window (tray $tray)"
  mapped() { xwininfo -id "$window" | grep -q "IsViewable"; }

  xdotool windowfocus "$window"; sleep 0.3
  xdotool key alt+f; sleep 0.5; xdotool key c; sleep 1
  if [ "$tray" = 1 ]; then
    mapped && fail "Close did not hide the window in the notification area"
    # The icon sits at the right end of trayer's bar.
    xdotool mousemove 1268 888 click --repeat 2 --delay 80 1; sleep 1
    mapped || fail "a double-click on the icon did not bring the window back"
  else
    # No window manager iconifies here: the window stays, and File offers Exit.
    mapped || fail "without a notification area the window went away"
  fi
  kill -TERM $vornelle
  wait $vornelle || fail "the program did not end in order (tray $tray)"
  grep -q '"Width"' "$home/config/Tarnwick/Vornelle.reg" || fail "the settings were not written (tray $tray)"
  [ "$tray" = 1 ] && kill $trayer
  rm -rf "$home"
  echo "ok: tray $tray"
}
run 0
run 1
