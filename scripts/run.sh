#!/usr/bin/env bash
# Starts Vornelle with the bundled example list; without a display, shows the example list's
# coming birthdays through vornelle-cli.
set -euo pipefail
build=${1:-build}
example="resources/examples/Example.vrn"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/bin/vornelle" "$example"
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
