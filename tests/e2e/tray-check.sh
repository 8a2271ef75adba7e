#!/usr/bin/env bash
# The real program under a bare X server, without and with a notification area (trayer):
# File > Close minimises or hides it in the notification area (the first time with a notice that
# it keeps running there), a click on the icon shows and hides the window, a double-click brings
# it back, and a termination signal or File > Exit (Ctrl+Q) ends it in order. The program runs on a fixed day, in the C
# locale, with a home and folders of its own and no session bus (the icon is embedded the X way);
# each step waits for what it needs, within a time limit, and finds the icon where the tray put it.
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
# Also from within $(...): the message goes to stderr.
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs "$@" until it succeeds, at most 20 s; else fails naming $1, what was awaited.
await() {
  local what=$1 _
  shift
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.1
  done
  fail "$what did not come within 20 s"
}
# The program's windows on the screen (its menus too).
shown() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }
mapped() { xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"; }
unmapped() { ! mapped "$1"; }
fewer() { [ "$(shown "$1")" -lt "$2" ]; }
more() { [ "$(shown "$1")" -gt "$2" ]; }
at_most() { [ "$(shown "$1")" -le "$2" ]; }
# The first window whose title is $1 (a pattern), for the program $2; printed.
found() { xdotool search --all --onlyvisible --pid "$2" --name "$1" 2>/dev/null | head -1 | grep .; }
# trayer's bar, printed once it is on the screen.
panel() { xdotool search --onlyvisible --classname '^panel$' 2>/dev/null | head -1 | grep .; }
# The program's icon in the bar: a window of the program below the bar, wherever the bar put it;
# printed.
icon() {
  local tree id
  tree=$(xwininfo -tree -id "$1" 2>/dev/null) || return 1
  for id in $(xdotool search --pid "$2" 2>/dev/null); do
    grep -q "^ *$(printf '0x%x' "$id") " <<<"$tree" && echo "$id" && return 0
  done
  return 1
}

# Runs one start; $1 is 1 with a notification area.
run() {
  local tray=$1 home bar="" trayer="" vornelle window icon count
  home=$(mktemp -d)
  mkdir -p "$home/home" "$home/run" "$home/data" "$home/cache" "$home/config/Tarnwick" && chmod 700 "$home/run"
  # Settings of this version: no first-run message waits for an answer.
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\General]\r\n"Version"=dword:00055788\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\Reminder]\r\n"Warning"=dword:00000000\r\n"Warning Answer"=dword:00000000\r\n' >"$home/config/Tarnwick/Vornelle.reg"
  if [ "$tray" = 1 ]; then
    trayer --edge bottom --align right --widthtype request --height 24 >/dev/null 2>&1 &
    trayer=$!
    # The bar shows once trayer holds the notification area.
    bar=$(await "trayer's bar" panel) || exit 1
  fi
  env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR \
    HOME="$home/home" XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" TMPDIR="$home" LC_ALL=C.UTF-8 LANG=C.UTF-8 VORNELLE_TODAY=2026-12-15 \
    QT_QPA_PLATFORM=xcb "$program" "$list" >"$home/vornelle.log" 2>&1 &
  vornelle=$!
  window=$(await "the main window (tray $tray)" found '^Vornelle - ' $vornelle) || exit 1
  if [ "$tray" = 1 ]; then
    icon=$(await "the icon in the notification area" icon "$bar" $vornelle) || exit 1
  fi

  xdotool windowfocus --sync "$window"
  count=$(shown $vornelle)
  xdotool key alt+f
  await "the File menu (tray $tray)" more $vornelle "$count"
  xdotool key c
  if [ "$tray" = 1 ]; then
    # The first time, a notice says the program keeps running; then the menu and the window go.
    notice=$(await "the notice that Vornelle keeps running" found '^Vornelle$' $vornelle) || exit 1
    xdotool windowfocus --sync "$notice" key Return
    await "the window to hide in the notification area after Close" unmapped "$window"
    await "the File menu to close" fewer $vornelle "$count"
    eval "$(xdotool getwindowgeometry --shell "$icon")"
    xdotool mousemove --window "$icon" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
    await "the window to come back after a click on the icon" mapped "$window"
    # Past the double-click time, so that the next click is a click of its own.
    sleep 1
    xdotool mousemove --window "$icon" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
    await "the window to hide after another click on the icon" unmapped "$window"
    sleep 1
    xdotool mousemove --window "$icon" $((WIDTH / 2)) $((HEIGHT / 2)) click --repeat 2 --delay 80 1
    await "the window to come back after a double-click on the icon" mapped "$window"
    # Closed again in the same run: no notice.
    xdotool windowfocus --sync "$window"
    count=$(shown $vornelle)
    xdotool key alt+f
    await "the File menu again" more $vornelle "$count"
    xdotool key c
    await "the window to hide without a second notice" unmapped "$window"
    found '^Vornelle$' $vornelle >/dev/null && fail "the notice came a second time"
    sleep 1
    xdotool mousemove --window "$icon" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
    await "the window to come back for Ctrl+Q" mapped "$window"
    # With a notification area too, Ctrl+Q (File > Exit) ends the program in order.
    xdotool windowfocus --sync "$window" key ctrl+q
    wait $vornelle || fail "Ctrl+Q did not end the program in order (see $home/vornelle.log)"
    grep -q '"Width"' "$home/config/Tarnwick/Vornelle.reg" || fail "the settings were not written after Ctrl+Q"
    kill $trayer
    rm -rf "$home"
    echo "ok: tray $tray"
    return 0
  else
    # No window manager iconifies here: once the menu has closed, Close has run, and the window
    # stays (File offers Exit).
    await "the File menu to close" at_most $vornelle "$count"
    mapped "$window" || fail "without a notification area the window went away"
  fi
  kill -TERM $vornelle
  wait $vornelle || fail "the program did not end in order (tray $tray; see $home/vornelle.log)"
  grep -q '"Width"' "$home/config/Tarnwick/Vornelle.reg" || fail "the settings were not written (tray $tray)"
  [ "$tray" = 1 ] && kill $trayer
  rm -rf "$home"
  echo "ok: tray $tray"
}
run 0
run 1
