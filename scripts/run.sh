#!/usr/bin/env bash
# Starts Vornelle with the bundled example list; without a display, shows the list through vornelle-cli.
set -euo pipefail
build=${1:-build}
example="resources/examples/Example.vrn"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/bin/vornelle" "$example"
fi
echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): Vornelle's window cannot open here."
echo "The example list, through the command-line program ($build/bin/vornelle-cli list $example):"
echo
exec "$build/bin/vornelle-cli" list "$example"
