#!/usr/bin/env bash
# Sets up, builds and starts the program. Without a display it starts the program on a virtual
# display instead, saves a screenshot of the main menu and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh release
app=build/release/src/veltaro
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$app"
fi
echo "No display here: starting the program on a virtual display."
mkdir -p build/screenshots
shot=$(pwd)/build/screenshots/main-menu.png
source scripts/xvfb.sh
start_xvfb
"$app" &
app_pid=$!
trap 'kill "$app_pid" "$xvfb_pid" 2>/dev/null || true' EXIT
win=$(scripts/wait-window.sh '^Лабораторный практикум\. 7 класс\.$' 20 "$app_pid")
sleep 0.5
import -window "$win" "$shot"
echo "Screenshot of the main menu: $shot"
