#!/usr/bin/env bash
# Sets up, builds and starts the program. Without a display it starts the program on a virtual
# display instead, saves a screenshot of the main menu and prints its path.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$repo"
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  scripts/deps.sh build
else
  scripts/deps.sh build display
fi
scripts/build.sh release
app=build/release/src/veltaro
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$app"
fi
echo "No display here: starting the program on a virtual display."
mkdir -p build/screenshots
shot=$(pwd)/build/screenshots/main-menu.png
start_xvfb
log=$(mktemp)
at_exit rm -f "$log"
"$app" >"$log" 2>&1 &
app_pid=$!
at_exit stop "$app_pid"
if ! win=$(wait_menu 20 "$app_pid" "$log"); then
  echo "The main menu did not appear within 20 s. The program printed:" >&2
  cat "$log" >&2
  exit 1
fi
settled_picture "$win" "$shot" || die "the main menu could not be pictured"
echo "Screenshot of the main menu: $shot"
