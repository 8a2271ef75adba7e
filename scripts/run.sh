#!/usr/bin/env bash
# Starts Vornelle with the bundled example list; without a display, shows the example list's
# coming birthdays through vornelle-cli.
#
# With a display, the run has settings of its own in the build folder ($build/run/config), so the
# user's own settings stay untouched: the example list, with some birthdays moved to today and the
# days around it, is the one reminder file, everybody is reminded, and passed birthdays are shown
# at start. Both the congratulations and the reminder window open. The settings are made afresh
# for every run, so what was dismissed in one run comes back in the next.
set -euo pipefail
build=${1:-build}
example="resources/examples/Example.vrn"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  run="$(cd "$build" && pwd)/run"
  list="$run/Example.vrn"
  python3 scripts/make-example-list.py --around-today "$list" >/dev/null
  mkdir -p "$run/config/Tarnwick"
  escaped=${list//\\/\\\\}
  escaped=${escaped//\"/\\\"}
  # REGEDIT4 text: the settings of this version, so no first-run upgrade runs.
  cat >"$run/config/Tarnwick/Vornelle.reg" <<HIVE
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\General]
"Version"=dword:00055788

[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\Reminder]
"Everybody"=dword:00000001
"Overdue Startup"=dword:00000001

[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\Reminder\\Files]
"0"="$escaped"
HIVE
  XDG_CONFIG_HOME="$run/config" exec "$build/bin/vornelle" "$list"
fi
echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): Vornelle's window cannot open here."
echo "The example list's birthdays of the coming 60 days and the past 2, through the command-line program:"
echo "  $build/bin/vornelle-cli coming --ahead 60 --passed 2 $example"
echo
status=0
"$build/bin/vornelle-cli" coming --ahead 60 --passed 2 "$example" || status=$?
if [ "$status" -eq 1 ]; then
  echo "Nobody in the example list has a birthday in that time."
  status=0
fi
exit "$status"
